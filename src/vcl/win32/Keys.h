// The keys the library gives a meaning of its own (Tab, Enter, Escape and the arrows), handed to
// the window's form, which decides what they mean.
#pragma once

#include <windows.h>

namespace vcl::win32 {

// Hands a key press to its window's form before the control with the focus sees it; true when
// the form used it up.
bool HandleKey(const MSG& message);

} // namespace vcl::win32
