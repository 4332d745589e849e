// Pictures decoded from the bitmap and icon files the program carries: uncompressed bitmaps of
// 1, 4, 8, 24 or 32 bits a pixel, and icons holding such bitmaps with their masks.
#include "Pictures.h"

#include "PictureData.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace vcl {

namespace {

std::uint32_t Get(std::string_view in, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    bool tooLarge = false;
    std::string error;
};

Decoded Fail(std::string error) {
    Decoded d;
    d.error = std::move(error);
    return d;
}

// A device-independent bitmap: its header at the start of `dib`, the colours and pixels after.
// `icon`: the height counts the mask too, which follows the colours.
Decoded ReadDib(std::string_view dib, std::optional<std::size_t> pixelsAt, bool icon, int maxSide) {
    if (dib.size() < 40 || Get(dib, 0, 4) < 40) {
        return Fail("the bitmap's header is cut short or of an unknown kind");
    }
    const std::size_t headerSize = Get(dib, 0, 4);
    const auto width = static_cast<std::int32_t>(Get(dib, 4, 4));
    auto height = static_cast<std::int32_t>(Get(dib, 8, 4));
    const int bits = static_cast<int>(Get(dib, 14, 2));
    const std::uint32_t compression = Get(dib, 16, 4);
    std::uint32_t colours = Get(dib, 32, 4);
    if (icon) {
        height /= 2;
    }
    const bool topDown = height < 0;
    if (topDown) {
        height = -height;
    }
    if (width <= 0 || height <= 0) {
        return Fail("the bitmap has no pixels");
    }
    if (width > maxSide || height > maxSide) {
        Decoded d;
        d.width = width;
        d.height = height;
        d.tooLarge = true;
        return d;
    }
    if (compression != 0 || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) {
        return Fail("only uncompressed bitmaps of 1, 4, 8, 24 or 32 bits a pixel can be read");
    }
    if (bits <= 8 && (colours == 0 || colours > (1u << bits))) {
        colours = 1u << bits;
    } else if (bits > 8) {
        colours = 0;
    }
    const std::size_t paletteAt = headerSize;
    if (paletteAt + 4 * std::size_t{colours} > dib.size()) {
        return Fail("the bitmap's colours are cut short");
    }
    const std::size_t at = pixelsAt.value_or(paletteAt + 4 * std::size_t{colours});
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    const std::size_t stride = (w * static_cast<std::size_t>(bits) + 31) / 32 * 4;
    const std::size_t maskStride = (w + 31) / 32 * 4;
    if (at > dib.size() || stride * h > dib.size() - at ||
        (icon && stride * h + maskStride * h > dib.size() - at)) {
        return Fail("the bitmap's pixels are cut short");
    }
    Decoded d;
    d.width = width;
    d.height = height;
    d.rgba.resize(w * h * 4);
    bool anyAlpha = false;
    for (std::size_t y = 0; y < h; ++y) {
        const std::size_t row = at + (topDown ? y : h - 1 - y) * stride;
        for (std::size_t x = 0; x < w; ++x) {
            std::uint8_t* out = &d.rgba[(y * w + x) * 4];
            std::uint32_t bgra = 0;
            if (bits <= 8) {
                const std::size_t bit = x * static_cast<std::size_t>(bits);
                const auto byte = static_cast<unsigned char>(dib[row + bit / 8]);
                const unsigned index =
                    (byte >> (8 - bits - static_cast<int>(bit % 8))) & ((1u << bits) - 1);
                bgra = index < colours ? Get(dib, paletteAt + 4 * index, 3) : 0;
            } else {
                bgra = Get(dib, row + x * static_cast<std::size_t>(bits / 8), bits / 8);
            }
            out[0] = static_cast<std::uint8_t>(bgra >> 16);
            out[1] = static_cast<std::uint8_t>(bgra >> 8);
            out[2] = static_cast<std::uint8_t>(bgra);
            out[3] = bits == 32 ? static_cast<std::uint8_t>(bgra >> 24) : 255;
            anyAlpha = anyAlpha || out[3] != 0;
        }
    }
    if (bits == 32 && !anyAlpha) {
        // An alpha channel that is all zero is no alpha channel at all.
        for (std::size_t i = 3; i < d.rgba.size(); i += 4) {
            d.rgba[i] = 255;
        }
    }
    if (icon && !(bits == 32 && anyAlpha)) {
        const std::size_t maskAt = at + stride * h;
        for (std::size_t y = 0; y < h; ++y) {
            const std::size_t row = maskAt + (topDown ? y : h - 1 - y) * maskStride;
            for (std::size_t x = 0; x < w; ++x) {
                if ((static_cast<unsigned char>(dib[row + x / 8]) >> (7 - x % 8)) & 1u) {
                    d.rgba[(y * w + x) * 4 + 3] = 0;
                }
            }
        }
    }
    return d;
}

Decoded ReadBitmapFile(std::string_view file, int maxSide) {
    if (file.size() < 14 || file.substr(0, 2) != "BM") {
        return Fail("not a bitmap file");
    }
    return ReadDib(file.substr(14), Get(file, 10, 4) >= 14 ? Get(file, 10, 4) - 14 : 0, false,
                   maxSide);
}

// The 32 x 32 image with the most colours, or else the largest.
Decoded ReadIconFile(std::string_view file, int maxSide) {
    if (file.size() < 6 || Get(file, 0, 2) != 0 || Get(file, 2, 2) != 1) {
        return Fail("not an icon file");
    }
    const std::size_t count = Get(file, 4, 2);
    if (count == 0 || file.size() < 6 + 16 * count) {
        return Fail("the icon's directory is empty or cut short");
    }
    std::size_t best = 0;
    std::int64_t bestScore = -1;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16 * i;
        const std::uint32_t w = Get(file, entry, 1) == 0 ? 256 : Get(file, entry, 1);
        const std::uint32_t h = Get(file, entry + 1, 1) == 0 ? 256 : Get(file, entry + 1, 1);
        const std::int64_t bits = Get(file, entry + 6, 2);
        const std::int64_t score =
            (w == 32 && h == 32 ? std::int64_t{1} << 40 : 0) + (std::int64_t{w} * h << 8) + bits;
        if (score > bestScore) {
            bestScore = score;
            best = entry;
        }
    }
    const std::size_t size = Get(file, best + 8, 4);
    const std::size_t at = Get(file, best + 12, 4);
    if (at > file.size() || size > file.size() - at) {
        return Fail("an image of the icon is cut short");
    }
    const std::string_view image = file.substr(at, size);
    if (image.substr(0, 4) == "\x89PNG") {
        return Fail("only icons of bitmaps can be read");
    }
    return ReadDib(image, std::nullopt, true, maxSide);
}

} // namespace

const ws::Image* web::PixelsOf(const TPicture& picture) {
    return picture.Pixels().image.get();
}

ws::DecodedPicture ws::DecodePicture(std::string_view bytes, const char* format, int maxSide) {
    const std::string kind = format != nullptr ? format : "";
    Decoded decoded;
    if (kind == "bmp") {
        decoded = ReadBitmapFile(bytes, maxSide);
    } else if (kind == "ico") {
        decoded = ReadIconFile(bytes, maxSide);
    } else {
        return {nullptr, 0, 0, "only bitmap and icon files can be read"};
    }
    if (decoded.tooLarge) {
        return {nullptr, decoded.width, decoded.height, {}};
    }
    if (!decoded.error.empty()) {
        return {nullptr, 0, 0, decoded.error};
    }
    return {std::make_shared<const Image>(Image{std::move(decoded.rgba)}),
            decoded.width,
            decoded.height,
            {}};
}

} // namespace vcl
