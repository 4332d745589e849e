// Message loops over GetMessage, each with a flag of its own, so that quitting one leaves no
// mark behind (as WM_QUIT would) that ends a loop started later.
#include "Keys.h"
#include "WidgetSet.h"

#include <memory>
#include <windows.h>

namespace vcl {

namespace {

class MessageLoop : public ws::LoopPeer {
public:
    void Quit() override {
        quit_ = true;
        // Wakes the loop, should it be waiting for a message.
        PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
    }

protected:
    void RunUntilQuit() override {
        quit_ = false;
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

private:
    bool quit_ = false;
};

} // namespace

std::unique_ptr<ws::LoopPeer> ws::MakeLoopPeer() {
    return std::make_unique<MessageLoop>();
}

} // namespace vcl
