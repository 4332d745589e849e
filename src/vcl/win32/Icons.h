// Window icons made from the library's pictures, and the program's own icon.
#pragma once

#include "Graphics.h"

#include <windows.h>

namespace vcl::win32 {

// An icon of the picture's pixels, or null for an empty picture; the caller destroys it.
HICON IconFrom(const TPicture& picture);

// The icon of every window without one of its own; null when there is none.
HICON ApplicationIcon();
void SetApplicationIcon(HICON icon);

} // namespace vcl::win32
