// The running event loops and error boxes, so that ending the run can stop them all.
#pragma once

namespace vcl::win32 {

// While it lives, an error box of the system's counts as a running loop: ending the run
// closes it.
class BoxShowing {
public:
    BoxShowing();
    ~BoxShowing();
    BoxShowing(const BoxShowing&) = delete;
    BoxShowing& operator=(const BoxShowing&) = delete;
};

} // namespace vcl::win32
