// The pixels of the library's pictures as Qt holds them.
#pragma once

#include "Graphics.h"
#include "WidgetSet.h"

#include <QImage>

namespace vcl::ws {

struct Image {
    QImage image;
};

} // namespace vcl::ws

namespace vcl::qt {

// The pixels a picture holds; a null image for an empty picture.
const QImage& ImageOf(const TPicture& picture);

} // namespace vcl::qt
