// The program as the desktop knows it: its name and icon, its error box, and the platform's
// rules for text.
#include "FormPeer.h"
#include "Icons.h"
#include "Modal.h"
#include "Shell.h"
#include "Text.h"
#include "WidgetSet.h"

#include <memory>
#include <string_view>
#include <utility>

namespace vcl {

namespace {
std::string applicationTitle;
} // namespace

void ws::SetApplicationTitle(const std::string& title) {
    // The task-bar entry and the window switcher show it; boxes without a caption of their own
    // take it too.
    applicationTitle = title;
    win32::SetApplicationTitle(win32::Wide(title));
}

// Windows knows a program by its executable's version resource and icon, not by an entry.
void ws::SetDesktopEntry(const std::string&) {}

void ws::SetApplicationIcon(const TPicture& icon) {
    win32::SetApplicationIcon(win32::IconFrom(icon));
    win32::SetApplicationWindowIcon(win32::ApplicationIcon());
}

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
        win32::Wide(caption.empty() ? applicationTitle : caption), win32::Wide(text),
        ownerWindow != nullptr ? ownerWindow->Handle() : nullptr);
}

// Windows takes either slash in a path; the backslash is its own.
std::string_view ws::PathSeparators() {
    return "\\/";
}

std::string ws::LowerCase(std::string_view text) {
    std::wstring wide = win32::Wide(text);
    if (!wide.empty()) {
        CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    }
    return win32::Utf8(wide);
}

} // namespace vcl
