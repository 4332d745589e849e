// Ending the process once the windows are gone, on the platform whose teardown can hang.
#include "RunEnd.h"

#include <QGuiApplication>
#include <cstdio>
#include <iostream>
#include <unistd.h>

// LeakSanitizer's check, there only in a sanitizer build; a weak reference stays null elsewhere.
extern "C" __attribute__((weak)) void __lsan_do_leak_check();

namespace vcl::qt {

namespace {

// Qt 6.4's Wayland client can hang for good while the application object is destroyed. Its
// display reads the connection on two threads of its own: one for the main event queue, whose
// reads the main thread prepares for it, and one for frame callbacks. Told to stop, the first can
// leave after a read was prepared for it without reading or cancelling it; the second, inside
// wl_display_read_events, then waits for that read forever, and the display's destructor waits
// for the second. The game's code never touches the connection, and nothing outside the toolkit
// reaches those threads, so on Wayland the process ends here: the windows are destroyed (last
// created first) and what the program wrote is flushed; only the toolkit's own teardown is
// skipped, after which the compositor cleans up when the connection closes.
//
// The leak checker normally looks at exit, after the teardown: here it looks now, so a sanitizer
// build still finds what the game leaked. Everything the toolkit holds is still reachable then.
// On X11 and the offscreen platform, where most sanitizer runs and every memcheck run play, the
// teardown runs as usual, seen whole by both checkers.
bool TeardownCanHang() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

[[noreturn]] void EndNow(int exitCode) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    if (__lsan_do_leak_check != nullptr) {
        __lsan_do_leak_check();
    }
    _exit(exitCode);
}

} // namespace

int FinishRun(int exitCode) {
    if (TeardownCanHang()) {
        EndNow(exitCode);
    }
    return exitCode;
}

} // namespace vcl::qt
