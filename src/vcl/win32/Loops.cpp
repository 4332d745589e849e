// Message loops over GetMessage, each with a flag of its own, so that quitting one leaves no
// mark behind (as WM_QUIT would) that ends a loop started later.
#include "Loops.h"

#include "Keys.h"
#include "WidgetSet.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>
#include <windows.h>

namespace vcl {

namespace {

class MessageLoop;
std::vector<MessageLoop*> running;
int boxesShowing = 0;

class MessageLoop : public ws::LoopPeer {
public:
    void Run() override {
        quit_ = false;
        running.push_back(this);
        struct Pop {
            MessageLoop* loop;
            ~Pop() { std::erase(running, loop); }
        } pop{this};
        MSG message{};
        while (!quit_) {
            const BOOL got = GetMessageW(&message, nullptr, 0, 0);
            if (got <= 0) {
                // Not the library's way to end; the loops around see it too.
                if (got == 0) {
                    PostQuitMessage(static_cast<int>(message.wParam));
                }
                break;
            }
            if (!win32::HandleKey(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
    }

    void Quit() override {
        quit_ = true;
        // Wakes the loop, should it be waiting for a message.
        PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
    }

private:
    bool quit_ = false;
};

// Closes the system's error boxes of this thread, as if the player pressed OK.
BOOL CALLBACK CloseBox(HWND window, LPARAM) {
    wchar_t name[16] = {};
    // "#32770" is the class of the system's dialog boxes, the error box among them.
    if (GetClassNameW(window, name, 16) > 0 && std::wstring_view(name) == L"#32770") {
        PostMessageW(window, WM_COMMAND, IDOK, 0);
    }
    return TRUE;
}

} // namespace

win32::BoxShowing::BoxShowing() {
    ++boxesShowing;
}

win32::BoxShowing::~BoxShowing() {
    --boxesShowing;
}

std::unique_ptr<ws::LoopPeer> ws::MakeLoopPeer() {
    return std::make_unique<MessageLoop>();
}

void ws::QuitAllLoops() {
    for (auto it = running.rbegin(); it != running.rend(); ++it) {
        (*it)->Quit();
    }
    if (boxesShowing > 0) {
        EnumThreadWindows(GetCurrentThreadId(), CloseBox, 0);
    }
}

} // namespace vcl
