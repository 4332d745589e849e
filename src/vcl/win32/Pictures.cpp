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
    const std::string kind = format != nullptr ? format : "";
    DecodedPixels decoded;
    if (kind == "bmp") {
        decoded = DecodeBitmapFile(bytes, maxSide);
    } else if (kind == "ico") {
        decoded = DecodeIconFile(bytes, maxSide);
    } else {
        return {nullptr, 0, 0, "only bitmap and icon files can be read"};
    }
    if (decoded.tooLarge) {
        return {nullptr, decoded.pixels.width, decoded.pixels.height, {}};
    }
    if (!decoded.error.empty()) {
        return {nullptr, 0, 0, decoded.error};
    }
    const int width = decoded.pixels.width;
    const int height = decoded.pixels.height;
    return {std::make_shared<const Image>(Image{std::move(decoded.pixels)}), width, height, {}};
}

} // namespace vcl
