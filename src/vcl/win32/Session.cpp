// Remembering what to do when the session ends, and doing it once for all the windows told.
#include "Session.h"

#include <utility>

namespace vcl::win32 {

namespace {
std::function<void()> watcher;
bool ended = false;
} // namespace

void WatchSessionEnd(std::function<void()> end) {
    watcher = std::move(end);
}

void SessionEnds() {
    // Every top-level window is told; the run ends once.
    if (ended || !watcher) {
        return;
    }
    ended = true;
    watcher();
}

} // namespace vcl::win32
