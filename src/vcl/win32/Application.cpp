// The program as the desktop knows it: its name and icon, and the platform's rules for text.
#include "Icons.h"
#include "Shell.h"
#include "Text.h"
#include "WidgetSet.h"

namespace vcl {

void ws::SetApplicationTitle(const std::string& title) {
    // The task-bar entry and the window switcher show it; boxes without a caption of their own
    // take it too.
    win32::SetApplicationTitle(win32::Wide(title));
}

// Windows knows a program by its executable's version resource and icon, not by an entry.
void ws::SetDesktopEntry(const std::string&) {}

void ws::SetApplicationIcon(const TPicture& icon) {
    win32::SetApplicationIcon(win32::IconFrom(icon));
    win32::SetApplicationWindowIcon(win32::ApplicationIcon());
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
