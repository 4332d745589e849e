// A picture's pixels as the page draws them.
#pragma once

#include "WidgetSet.h"

#include <cstdint>
#include <vector>

namespace vcl::ws {

struct Image {
    // Red, green, blue and alpha of each pixel, rows top first: as the page's ImageData takes
    // them.
    std::vector<std::uint8_t> rgba;
};

} // namespace vcl::ws

namespace vcl::web {

// The pixels of a picture, or null for an empty one.
const ws::Image* PixelsOf(const TPicture& picture);

} // namespace vcl::web
