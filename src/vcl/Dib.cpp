// Reading device-independent bitmaps by hand, the layouts bitmap and icon files store them in,
// for a widget set whose toolkit has no reader of its own.
#include "WidgetSet.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

namespace vcl::ws {

namespace {

// Builds the value from the highest byte down, so bytes are taken as little-endian: 28 00 00 00
// gives 0x28, or 40. The unsigned char cast keeps bytes of 0x80 and above from spreading their
// sign bit over the value. There is no range check here; callers compare sizes before they read.
std::uint32_t Read(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// The non-empty text is what DecodeWithCoreReader recognises a failure by, so `why` must not be
// empty.
DecodedPixels Failure(std::string why) {
    DecodedPixels result;
    result.error = std::move(why);
    return result;
}

// Carries the picture's size but neither pixels nor an error text, so that the caller can tell a
// picture over the limit from a broken one.
DecodedPixels TooLarge(int width, int height) {
    DecodedPixels result;
    result.tooLarge = true;
    result.pixels.width = width;
    result.pixels.height = height;
    return result;
}

// One colour channel held under a mask, scaled to eight bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // The trailing zeros give the shift and the set bits the width: 0x7c00 becomes shift 10, 5
    // bits.
    explicit Channel(std::uint32_t m) : mask(m) {
        if (m != 0) {
            shift = std::countr_zero(m);
            bits = std::popcount(m);
        }
    }
    std::uint8_t Of(std::uint32_t pixel) const {
        // An absent mask has to leave here, because `top` would be 0 and the scaling below would
        // divide by it.
        if (bits == 0) {
            return 0;
        }
        const std::uint32_t value = (pixel & mask) >> shift;
        // The largest value the channel can hold, 31 for five bits. The cap at 31 avoids shifting
        // by the full width of the integer when the mask has all 32 bits.
        const std::uint32_t top = (1u << std::min(bits, 31)) - 1;
        // Wide channels drop their low bits; narrow ones are stretched so that full stays full:
        // with five bits, 31 becomes 255 and 16 becomes 16 * 255 / 31 = 131.
        return static_cast<std::uint8_t>(bits >= 8 ? value >> (bits - 8) : value * 255 / top);
    }
};

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;

// A DIB whose header starts `dib` bytes into `file`. `pixelsAt` is where its rows start, or none
// for the rows right after the colour table (in an icon). An icon's DIB is twice its height: the
// colour rows, then a one-bit mask of the transparent pixels.
DecodedPixels DecodeDib(std::string_view file, std::size_t dib, std::optional<std::size_t> pixelsAt,
                        bool icon, int maxSide) {
    // Twelve bytes are the smallest header accepted, and they cover the size field read next.
    if (file.size() < dib + 12) {
        return Failure("the picture's header is cut short");
    }
    const std::uint32_t headerSize = Read(file, dib, 4);
    // The 12-byte core header has unsigned 16-bit sides, no compression field and colour table
    // entries of three bytes.
    const bool core = headerSize == 12;
    if (!core && headerSize < 40) {
        return Failure("unknown bitmap header of " + std::to_string(headerSize) + " bytes");
    }
    // Once the whole declared header is known to be there, the fixed fields below need no checks
    // of their own: the farthest ends at byte 36 of at least 40.
    if (file.size() < dib + headerSize) {
        return Failure("the picture's header is cut short");
    }
    // Held in 64 bits so that negating the lowest 32-bit height cannot overflow.
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t coloursUsed = 0;
    if (core) {
        width = Read(file, dib + 4, 2);
        height = Read(file, dib + 6, 2);
        bitCount = Read(file, dib + 10, 2);
    } else {
        width = static_cast<std::int32_t>(Read(file, dib + 4, 4));
        height = static_cast<std::int32_t>(Read(file, dib + 8, 4));
        bitCount = Read(file, dib + 14, 2);
        compression = Read(file, dib + 16, 4);
        coloursUsed = Read(file, dib + 32, 4);
    }
    // A negative height means the rows are stored from the top down; otherwise the bottom row
    // comes first.
    const bool topFirst = height < 0;
    if (topFirst) {
        height = -height;
    }
    // Halved only after the sign is gone: a stored height of 64 means 32 visible rows. A stored
    // height of 1 becomes 0 and is refused just below.
    if (icon) {
        height /= 2;
    }
    if (width <= 0 || height <= 0) {
        return Failure("the picture has no pixels");
    }
    // Tested before anything is allocated for the pixels, so the header alone cannot demand a huge
    // buffer.
    if (width > maxSide || height > maxSide) {
        return TooLarge(static_cast<int>(std::min<std::int64_t>(width, INT32_MAX)),
                        static_cast<int>(std::min<std::int64_t>(height, INT32_MAX)));
    }
    if (compression != kRgb && compression != kBitFields) {
        return Failure("compressed bitmaps are not supported");
    }
    if (compression == kBitFields && bitCount != 16 && bitCount != 32) {
        return Failure("colour masks need 16 or 32 bits a pixel");
    }
    // The shifts, strides and byte counts below rely on the depth being one of these.
    switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return Failure("unsupported depth of " + std::to_string(bitCount) + " bits a pixel");
    }

    // The masks of 16- and 32-bit pixels: in the header from version 4 on, else right after it.
    std::size_t tableAt = dib + headerSize;
    // In the order red, green, blue, alpha. An alpha mask left at zero means that the pixels are
    // opaque.
    std::array<std::uint32_t, 4> masks{};
    if (compression == kBitFields) {
        // The same offset serves both cases: with a 40-byte header the masks follow it directly,
        // and longer headers hold them at this place themselves.
        std::size_t masksAt = dib + 40;
        if (headerSize < 52) {
            // Behind a 40-byte header the three masks take bytes 40 to 51, so what follows starts
            // at 52.
            tableAt = dib + headerSize + 12;
        }
        if (file.size() < masksAt + 12) {
            return Failure("the colour masks are cut short");
        }
        for (int i = 0; i < 3; ++i) {
            masks[static_cast<std::size_t>(i)] =
                Read(file, masksAt + 4 * static_cast<std::size_t>(i), 4);
        }
        // Only a header of at least 56 bytes has room for the fourth mask, and its presence was
        // checked with the header.
        if (headerSize >= 56) {
            masks[3] = Read(file, masksAt + 12, 4);
        }
    } else if (bitCount == 16) {
        // Without masks of its own a 16-bit pixel holds five bits per channel, and its top bit is
        // ignored.
        masks = {0x7c00, 0x03e0, 0x001f, 0};
    }

    // The colour table of paletted pixels, as red, green and blue.
    std::vector<std::array<std::uint8_t, 3>> palette;
    if (bitCount <= 8) {
        const std::uint32_t most = 1u << bitCount;
        // Zero stands for a full table, 16 entries at 4 bits and 256 at 8. A larger count is cut
        // to what an index of this depth can reach.
        const std::uint32_t count = coloursUsed == 0 || coloursUsed > most ? most : coloursUsed;
        // Outside core headers each entry has a fourth byte, which is not used here.
        const std::size_t entry = core ? 3 : 4;
        if (file.size() < tableAt + count * entry) {
            return Failure("the colour table is cut short");
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t at = tableAt + i * entry;
            // The file stores blue first, so the three bytes are turned round.
            palette.push_back({static_cast<std::uint8_t>(file[at + 2]),
                               static_cast<std::uint8_t>(file[at + 1]),
                               static_cast<std::uint8_t>(file[at])});
        }
        // Matters when the caller gave no pixel offset: the rows then start right behind the
        // table.
        tableAt += count * entry;
    }

    const std::size_t rows = pixelsAt.value_or(tableAt);
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    // Rows are padded to a multiple of four bytes: ten pixels of 24 bits need 30 bytes and take
    // (240 + 31) / 32 * 4 = 32.
    const std::size_t stride = (w * bitCount + 31) / 32 * 4;
    const std::size_t maskStride = (w + 31) / 32 * 4;
    const std::size_t maskAt = rows + stride * h;
    // Icons stored without their mask are still shown, all opaque.
    const bool hasMask = icon && file.size() >= maskAt + maskStride * h;
    // The first test keeps the subtraction from wrapping. Passing both means that every row read
    // in the loop below lies inside the file.
    if (rows > file.size() || file.size() - rows < stride * h) {
        return Failure("the pixels are cut short");
    }

    DecodedPixels result;
    Pixels& out = result.pixels;
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.bgra.assign(w * h * 4, 0);
    const Channel red(masks[0]);
    const Channel green(masks[1]);
    const Channel blue(masks[2]);
    const Channel alpha(masks[3]);
    // A 32-bit icon carries its own transparency; a bitmap's fourth byte is mostly unused.
    const bool ownAlpha = icon && bitCount == 32 && compression == kRgb;
    // Remembers whether any pixel had a non-zero alpha, which decides after the loop whether the
    // fourth bytes or the mask count.
    bool anyAlpha = false;
    for (std::size_t y = 0; y < h; ++y) {
        // The output runs from the top down; in a bottom-up picture of 32 rows, output row 0 comes
        // from stored row 31.
        const std::size_t stored = topFirst ? y : h - 1 - y;
        const std::size_t row = rows + stored * stride;
        std::uint8_t* target = &out.bgra[y * w * 4];
        for (std::size_t x = 0; x < w; ++x, target += 4) {
            std::uint8_t r = 0;
            std::uint8_t g = 0;
            std::uint8_t b = 0;
            std::uint8_t a = 255;
            if (bitCount <= 8) {
                const std::size_t bit = x * bitCount;
                const auto byte = static_cast<unsigned char>(file[row + bit / 8]);
                // The leftmost pixel sits in the highest bits. At 4 bits, pixel 0 is shifted by 4
                // and pixel 1 by 0; at 8 bits the shift is 0.
                const unsigned index = (byte >> (8 - bitCount - bit % 8)) & ((1u << bitCount) - 1);
                // A table may be shorter than the depth allows; an index beyond its end leaves the
                // pixel opaque black.
                if (index < palette.size()) {
                    r = palette[index][0];
                    g = palette[index][1];
                    b = palette[index][2];
                }
            } else if (bitCount == 24) {
                b = static_cast<std::uint8_t>(file[row + x * 3]);
                g = static_cast<std::uint8_t>(file[row + x * 3 + 1]);
                r = static_cast<std::uint8_t>(file[row + x * 3 + 2]);
            } else if (bitCount == 32 && compression == kRgb) {
                b = static_cast<std::uint8_t>(file[row + x * 4]);
                g = static_cast<std::uint8_t>(file[row + x * 4 + 1]);
                r = static_cast<std::uint8_t>(file[row + x * 4 + 2]);
                if (ownAlpha) {
                    a = static_cast<std::uint8_t>(file[row + x * 4 + 3]);
                    anyAlpha = anyAlpha || a != 0;
                }
            } else {
                // Reached by 16-bit pixels and by 32-bit ones with masks, so two or four bytes are
                // read.
                const std::uint32_t pixel = Read(file, row + x * bitCount / 8, bitCount / 8);
                r = red.Of(pixel);
                g = green.Of(pixel);
                b = blue.Of(pixel);
                // Without an alpha mask the 255 must stay: Of would return 0 and make the whole
                // picture transparent.
                if (alpha.bits != 0) {
                    a = alpha.Of(pixel);
                }
            }
            target[0] = b;
            target[1] = g;
            target[2] = r;
            target[3] = a;
        }
    }
    // A 32-bit icon whose alpha is zero throughout was drawn for the mask alone.
    if (ownAlpha && !anyAlpha) {
        // Makes every pixel opaque first, since the mask step below only ever clears alpha.
        for (std::size_t i = 3; i < out.bgra.size(); i += 4) {
            out.bgra[i] = 255;
        }
    }
    // Skipped when the icon's own alpha is in use, so that the one-bit mask does not cut into its
    // soft edges.
    if (hasMask && !(ownAlpha && anyAlpha)) {
        for (std::size_t y = 0; y < h; ++y) {
            const std::size_t row = maskAt + (h - 1 - y) * maskStride;
            for (std::size_t x = 0; x < w; ++x) {
                const auto byte = static_cast<unsigned char>(file[row + x / 8]);
                // A set bit marks a transparent pixel, highest bit first: pixel 10 is in byte 1,
                // shifted down by 5. The colour bytes stay as they are.
                if ((byte >> (7 - x % 8)) & 1u) {
                    out.bgra[(y * w + x) * 4 + 3] = 0;
                }
            }
        }
    }
    // A single pixel that is not fully opaque settles the matter, so the search stops there.
    for (std::size_t i = 3; i < out.bgra.size(); i += 4) {
        if (out.bgra[i] != 255) {
            out.translucent = true;
            break;
        }
    }
    return result;
}

} // namespace

DecodedPicture
DecodeWithCoreReader(std::string_view bytes, const char* format, int maxSide,
                     const std::function<std::shared_ptr<const Image>(Pixels&&)>& make) {
    // A null format is turned into an empty one, since a string_view must not be made from a null
    // pointer; it then ends in the error below.
    const std::string_view kind = format != nullptr ? format : "";
    DecodedPixels decoded;
    if (kind == "bmp") {
        decoded = DecodeBitmapFile(bytes, maxSide);
    } else if (kind == "ico") {
        decoded = DecodeIconFile(bytes, maxSide);
    } else {
        return {nullptr, 0, 0, "only bitmap and icon files can be read"};
    }
    // Returned with the real size and no error text, which sets it apart from the failures.
    if (decoded.tooLarge) {
        return {nullptr, decoded.pixels.width, decoded.pixels.height, {}};
    }
    if (!decoded.error.empty()) {
        return {nullptr, 0, 0, decoded.error};
    }
    // Taken out before the pixels are moved into `make`, after which `decoded.pixels` is no longer
    // to be relied on.
    const int width = decoded.pixels.width;
    const int height = decoded.pixels.height;
    return {make(std::move(decoded.pixels)), width, height, {}};
}

// The DIB follows a 14-byte file header, whose bytes 10 to 13 hold the offset of the rows from the
// start of the file.
DecodedPixels DecodeBitmapFile(std::string_view file, int maxSide) {
    if (file.size() < 14 || !file.starts_with("BM")) {
        return Failure("not a bitmap file");
    }
    return DecodeDib(file, 14, Read(file, 10, 4), false, maxSide);
}

DecodedPixels DecodeIconFile(std::string_view file, int maxSide) {
    // The file opens with a zero word and then its type, where 1 is an icon; cursor files, type 2,
    // are refused.
    if (file.size() < 6 || Read(file, 0, 2) != 0 || Read(file, 2, 2) != 1) {
        return Failure("not an icon file");
    }
    const std::uint32_t count = Read(file, 4, 2);
    if (count == 0) {
        return Failure("the icon holds no image");
    }
    // Six bytes of header and 16 for each entry must be present, so the loop can read the entries
    // unchecked.
    if (file.size() < 6 + 16 * static_cast<std::size_t>(count)) {
        return Failure("the icon's directory is cut short");
    }
    // The entry to show: 32 x 32 if there is one, else the largest; the most colours among those.
    std::optional<std::size_t> best;
    std::uint64_t bestScore = 0;
    bool sawPng = false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
        const std::uint32_t size = Read(file, entry + 8, 4);
        const std::uint32_t at = Read(file, entry + 12, 4);
        // Skips a damaged entry instead of giving up, as another may be usable. The subtraction
        // cannot wrap because the offset was tested first, and fewer than 12 bytes could not hold
        // any DIB header.
        if (at >= file.size() || file.size() - at < size || size < 12) {
            continue;
        }
        // Passed over but remembered, so that an icon with nothing else gets the more precise
        // message.
        if (file.substr(at, 4) == "\x89PNG") {
            sawPng = true;
            continue;
        }
        // One byte cannot hold 256, so the format writes it as 0.
        const std::uint32_t width =
            file[entry] == 0 ? 256 : static_cast<unsigned char>(file[entry]);
        const std::uint32_t height =
            file[entry + 1] == 0 ? 256 : static_cast<unsigned char>(file[entry + 1]);
        const std::uint32_t bits = Read(file, entry + 6, 2);
        const std::uint64_t exact = width == 32 && height == 32 ? 1 : 0;
        // One number ranks three things: exact size at bit 40, area from bit 8, depth below that.
        // A 32 x 32 entry of 4 bits scores above 2^40 and beats a 48 x 48 one of 32 bits, which
        // scores 2304 * 256 + 32 = 589856.
        const std::uint64_t score = (exact << 40) | (std::uint64_t{width} * height << 8) | bits;
        // Only a higher score replaces the choice, so the first of several equal entries is kept.
        if (!best || score > bestScore) {
            best = entry;
            bestScore = score;
        }
    }
    if (!best) {
        return Failure(sawPng ? "icons with PNG images are not supported"
                              : "the icon's images lie outside the file");
    }
    const std::uint32_t size = Read(file, *best + 8, 4);
    const std::uint32_t at = Read(file, *best + 12, 4);
    // The view is cut at the end of this image, so an icon without a mask cannot take the next
    // image's bytes for one. Offsets still count from the start of the file.
    return DecodeDib(file.substr(0, static_cast<std::size_t>(at) + size), at, std::nullopt, true,
                     maxSide);
}

} // namespace vcl::ws
