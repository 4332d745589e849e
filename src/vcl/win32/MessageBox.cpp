// The error box: the system's own, over its window, the whole program waiting for the player.
#include "Modal.h"
#include "Peer.h"
#include "Shell.h"
#include "Text.h"
#include "WidgetSet.h"

#include <memory>
#include <string_view>
#include <utility>

namespace vcl {

namespace {

// Closes the system's error boxes of this thread, as if the player pressed OK.
BOOL CALLBACK CloseBox(HWND window, LPARAM) {
    wchar_t name[16] = {};
    // "#32770" is the class of the system's dialog boxes, the error box among them.
    if (GetClassNameW(window, name, 16) > 0 && std::wstring_view(name) == L"#32770") {
        PostMessageW(window, WM_COMMAND, IDOK, 0);
    }
    return TRUE;
}

// The system's error box, run by its own loop inside MessageBoxW.
class MessageBoxLoop : public ws::LoopPeer {
public:
    MessageBoxLoop(std::wstring title, std::wstring text, HWND owner)
        : title_(std::move(title)), text_(std::move(text)), owner_(owner) {}
    void Quit() override { EnumThreadWindows(GetCurrentThreadId(), CloseBox, 0); }

protected:
    void RunUntilQuit() override {
        // The whole program waits for the player, not only the box's owner.
        const win32::OthersDisabled others(owner_);
        MessageBoxW(owner_, text_.c_str(), title_.c_str(),
                    MB_OK | MB_ICONERROR | (owner_ != nullptr ? MB_APPLMODAL : MB_TASKMODAL));
    }

private:
    std::wstring title_;
    std::wstring text_;
    HWND owner_;
};

} // namespace

std::unique_ptr<ws::LoopPeer> ws::MakeMessageBox(const std::string& caption,
                                                 const std::string& text, FormPeer* owner) {
    auto* ownerWindow = dynamic_cast<win32::Window*>(owner);
    return std::make_unique<MessageBoxLoop>(
        caption.empty() ? win32::ApplicationTitle() : win32::Wide(caption), win32::Wide(text),
        ownerWindow != nullptr ? ownerWindow->Handle() : nullptr);
}

} // namespace vcl
