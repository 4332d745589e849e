// Reading the launcher's show request from the process's start-up information.
#include "Launch.h"

#include "WidgetSet.h"

namespace vcl::win32 {

TWindowState ShowRequestFrom(const STARTUPINFOA& startup) {
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) == 0) {
        return TWindowState::wsNormal;
    }
    switch (startup.wShowWindow) {
    case SW_SHOWMAXIMIZED:
        return TWindowState::wsMaximized;
    // What a shortcut set to "Run: minimised" passes: minimised and left inactive, so that the
    // player's current window keeps the keyboard.
    case SW_SHOWMINNOACTIVE:
        return TWindowState::wsMinimized;
    default:
        return TWindowState::wsNormal;
    }
}

} // namespace vcl::win32

vcl::TWindowState vcl::ws::LaunchShowRequest() {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    return win32::ShowRequestFrom(startup);
}
