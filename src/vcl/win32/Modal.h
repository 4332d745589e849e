// Keeping the program's other windows from input while one window or box is modal.
#pragma once

#include <vector>
#include <windows.h>

namespace vcl::win32 {

// While it lives, every enabled top-level window of the program but `except` is disabled; those
// it disabled are enabled again when it goes.
class OthersDisabled {
public:
    explicit OthersDisabled(HWND except);
    ~OthersDisabled();
    OthersDisabled(const OthersDisabled&) = delete;
    OthersDisabled& operator=(const OthersDisabled&) = delete;

private:
    std::vector<HWND> disabled_;
};

} // namespace vcl::win32
