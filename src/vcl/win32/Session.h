// The end of the Windows session (log-off, shut-down), handed to the library's run.
#pragma once

#include <functional>

namespace vcl::win32 {

// From now on the end of the session calls `end`.
void WatchSessionEnd(std::function<void()> end);
// The session ends: the application window got WM_ENDSESSION. The first time, when something
// watches, it calls the watcher, destroys the windows and ends the process with exit code 0.
void SessionEnds();

} // namespace vcl::win32
