// Ending the run when the session ends: hang-up, termination and interrupt signals.
#pragma once

#include <functional>

namespace vcl::qt {

// While it lives, SIGHUP, SIGTERM and SIGINT (log-off, shut-down, Ctrl+C) no longer kill the
// program: each is noted, and handed to the event loop as a call of the ending action, so that
// the run stops and the windows are destroyed as after any other end of the run. Create it
// before the toolkit, so a signal that comes while the toolkit starts is kept, and call Watch
// once the toolkit is up.
class SessionEnd {
public:
    SessionEnd();
    ~SessionEnd();
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    // From now on a noted signal calls `end` from the event loop, never from the signal. The
    // watching goes with the toolkit.
    void Watch(std::function<void()> end);

private:
    std::function<void()> end_;
};

} // namespace vcl::qt
