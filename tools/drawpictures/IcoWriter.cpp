// Encodes an icon image as a Windows icon file holding that one image.
#include "IcoWriter.h"

#include "DibParts.h"

namespace {

constexpr std::uint32_t DirectorySize = 6;
constexpr std::uint32_t EntrySize = 16;

// The colour rows come first; where the mask is set the screen pixel is XORed with them, so a
// transparent pixel must be colour 0 to leave the desktop unchanged.
void PutColourRows(Bytes& out, const IconImage& icon) {
    IndexedImage colours = icon.pixels;
    for (int y = 0; y < colours.Height(); ++y) {
        for (int x = 0; x < colours.Width(); ++x) {
            if (icon.IsTransparent(x, y)) {
                colours.Set(x, y, Colour::Black);
            }
        }
    }
    PutPixelRows(out, colours);
}

// One bit a pixel, bottom-up, the leftmost pixel in the highest bit; set means transparent.
void PutMaskRows(Bytes& out, const IconImage& icon) {
    const std::uint32_t stride = RowStride(icon.pixels.Width(), 1);
    for (int y = icon.pixels.Height() - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        out.resize(rowStart + stride, 0);
        for (int x = 0; x < icon.pixels.Width(); ++x) {
            if (icon.IsTransparent(x, y)) {
                out[rowStart + static_cast<std::size_t>(x / 8)] |=
                    static_cast<std::uint8_t>(0x80u >> (x % 8));
            }
        }
    }
}

} // namespace

Bytes EncodeIco(const IconImage& icon) {
    const int width = icon.pixels.Width();
    const int height = icon.pixels.Height();
    const std::uint32_t imageSize =
        (RowStride(width, 4) + RowStride(width, 1)) * static_cast<std::uint32_t>(height);
    const std::uint32_t resourceSize = InfoHeaderSize + PaletteSize + imageSize;

    Bytes out;
    out.reserve(DirectorySize + EntrySize + resourceSize);
    PutU16(out, 0); // reserved
    PutU16(out, 1); // an icon, not a cursor
    PutU16(out, 1); // one image

    // A width or height of 256 would be stored as 0; the game's icons are far smaller.
    PutU8(out, static_cast<unsigned>(width));
    PutU8(out, static_cast<unsigned>(height));
    PutU8(out, 16); // colours
    PutU8(out, 0);  // reserved
    PutU16(out, 1); // planes
    PutU16(out, 4); // bits per pixel
    PutU32(out, resourceSize);
    PutU32(out, DirectorySize + EntrySize);

    PutInfoHeader(out, {width, 2 * height, imageSize, 0});
    PutPalette(out);
    PutColourRows(out, icon);
    PutMaskRows(out, icon);
    return out;
}
