// Pictures decoded from the bitmap and icon files the program carries.
#include "Pictures.h"

#include <memory>
#include <string>
#include <utility>

namespace vcl {

const win32::Pixels* win32::PixelsOf(const TPicture& picture) {
    // The picture holds on to the pixels for as long as the caller may use them.
    const ws::Image* image = picture.Image().get();
    return image != nullptr ? &image->pixels : nullptr;
}

ws::DecodedPicture ws::DecodePicture(std::string_view bytes, const char* format, int maxSide) {
    // GDI draws the reader's pixels as they are.
    return DecodeWithCoreReader(bytes, format, maxSide, [](Pixels&& pixels) {
        return std::make_shared<const Image>(Image{std::move(pixels)});
    });
}

} // namespace vcl
