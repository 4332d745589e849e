// Remembering what to do when the session ends, and ending the run there, once.
#include "Session.h"

#include "Forms.h"
#include "Shell.h"

#include <cstdio>
#include <utility>
#include <windows.h>

namespace vcl::win32 {

namespace {
std::function<void()> watcher;
bool ended = false;
} // namespace

void WatchSessionEnd(std::function<void()> end) {
    watcher = std::move(end);
}

void SessionEnds() {
    if (ended || !watcher) {
        return;
    }
    ended = true;
    // The terminate flag: every loop is told to stop.
    watcher();
    // Windows may end the process as soon as WM_ENDSESSION has been answered, before the loops
    // get back to the start code that would destroy the windows. So the run ends here, as it
    // would there: the windows destroyed, the last created first, then the application window
    // that owns them, and exit code 0. The loops still on the stack are never returned to.
    if (Application != nullptr) {
        Application->DestroyForms();
    }
    DestroyApplicationWindow();
    std::fflush(nullptr);
    ExitProcess(0);
}

} // namespace vcl::win32
