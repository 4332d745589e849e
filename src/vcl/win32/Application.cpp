// The program as the desktop knows it: its name and icon, its error box, and the platform's
// rules for text.
#include "FormPeer.h"
#include "Icons.h"
#include "Loops.h"
#include "Modal.h"
#include "Shell.h"
#include "Text.h"
#include "WidgetSet.h"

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

void ws::ShowMessageBox(const std::string& caption, const std::string& text, FormPeer* owner) {
    auto* ownerWindow = dynamic_cast<win32::Window*>(owner);
    HWND ownerHandle = ownerWindow != nullptr ? ownerWindow->Handle() : nullptr;
    // The whole program waits for the player, not only the box's owner.
    const win32::OthersDisabled others(ownerHandle);
    const win32::BoxShowing showing;
    const std::wstring title = win32::Wide(caption.empty() ? applicationTitle : caption);
    MessageBoxW(ownerHandle, win32::Wide(text).c_str(), title.c_str(),
                MB_OK | MB_ICONERROR | (ownerHandle != nullptr ? MB_APPLMODAL : MB_TASKMODAL));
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
