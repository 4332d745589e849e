// The library's colours as GDI takes them, and a brush for each.
#pragma once

#include "Graphics.h"

#include <windows.h>

namespace vcl::win32 {

// System colours are the desktop's own, as Windows' settings give them.
COLORREF ToColorRef(TColor color);
// A solid brush of that colour, kept for the length of the run.
HBRUSH BrushOf(TColor color);

} // namespace vcl::win32
