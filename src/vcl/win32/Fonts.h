// The library's fonts as GDI fonts.
#pragma once

#include "Graphics.h"

#include <string>
#include <windows.h>

namespace vcl::win32 {

// The GDI font for a TFont, made once and kept for the run.
HFONT FontOf(const TFont& font);

// The height of a line and the width of a text in that font.
int LineHeightOf(HFONT font);
SIZE TextSizeOf(HFONT font, const std::wstring& text);

} // namespace vcl::win32
