// What a picture holds inside the library: the pixels its widget set decoded, shared by copies.
#pragma once

#include "Graphics.h"
#include "WidgetSet.h"

#include <memory>

namespace vcl {

struct TPicture::Data {
    // Empty for an empty picture. A picture's pixels never change once read, so copies share
    // them.
    std::shared_ptr<const ws::Image> image;
    int width = 0;
    int height = 0;
};

} // namespace vcl
