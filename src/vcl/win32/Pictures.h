// The pixels of the library's pictures as this widget set holds them: ready for GDI.
#pragma once

#include "Dib.h"
#include "Graphics.h"
#include "WidgetSet.h"

namespace vcl::ws {

struct Image {
    win32::Pixels pixels;
};

} // namespace vcl::ws

namespace vcl::win32 {

// The pixels a picture holds; null for an empty picture.
const Pixels* PixelsOf(const TPicture& picture);

} // namespace vcl::win32
