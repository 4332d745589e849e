// Pictures decoded from the bitmap and icon files the program carries, by the core's reader: the
// browser decodes no bitmap while the program waits for it.
#include "Pictures.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

namespace vcl {

const ws::Image* web::PixelsOf(const TPicture& picture) {
    // The picture holds on to the pixels for as long as the caller may use them.
    return picture.Image().get();
}

ws::DecodedPicture ws::DecodePicture(std::string_view bytes, const char* format, int maxSide) {
    return DecodeWithCoreReader(bytes, format, maxSide, [](Pixels&& pixels) {
        // Blue and red change places: the reader's order is GDI's, the page's is ImageData's.
        std::vector<std::uint8_t> rgba = std::move(pixels.bgra);
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
            std::swap(rgba[i], rgba[i + 2]);
        }
        return std::make_shared<const Image>(Image{std::move(rgba)});
    });
}

} // namespace vcl
