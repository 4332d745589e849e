// What a picture holds inside the library: the toolkit's image.
#pragma once

#include "Graphics.h"

#include <QImage>

namespace vcl {

struct TPicture::Data {
    QImage image;
};

inline const QImage& ImageOf(const TPicture& picture) {
    return picture.Pixels().image;
}

} // namespace vcl
