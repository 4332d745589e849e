// The pixels of the library's pictures as this widget set holds them: ready for GDI.
#pragma once

#include "Graphics.h"
#include "WidgetSet.h"

namespace vcl::ws {

struct Image {
    Pixels pixels;
};

} // namespace vcl::ws

namespace vcl::win32 {

// The core reads the pixels of bitmaps and icons for this widget set.
using ws::Pixels;

// The pixels a picture holds; null for an empty picture.
const Pixels* PixelsOf(const TPicture& picture);

} // namespace vcl::win32
