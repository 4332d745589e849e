// The end of the Windows session (log-off, shut-down), handed to the library's run.
#pragma once

#include <functional>

namespace vcl::win32 {

// From now on the end of the session calls `end`.
void WatchSessionEnd(std::function<void()> end);
// The session ends: a window got WM_ENDSESSION. Calls the watcher once.
void SessionEnds();

} // namespace vcl::win32
