// The keys the library gives a meaning of its own: Tab, Enter, Escape and the arrows.
#pragma once

#include <windows.h>

namespace vcl::win32 {

// Handles a key press before the control with the focus sees it; true when it was used up.
bool HandleKey(const MSG& message);

} // namespace vcl::win32
