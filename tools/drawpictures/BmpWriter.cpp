// Encodes a picture as a 16-colour Windows bitmap file.
#include "BmpWriter.h"

#include "DibParts.h"

namespace {

constexpr std::uint32_t FileHeaderSize = 14;
// 72 pixels per inch, what picture editors write when nothing else is known.
constexpr std::uint32_t PixelsPerMetre = 2835;

} // namespace

Bytes EncodeBmp(const IndexedImage& image) {
    const std::uint32_t pixelBytes =
        RowStride(image.Width(), 4) * static_cast<std::uint32_t>(image.Height());
    const std::uint32_t pixelOffset = FileHeaderSize + InfoHeaderSize + PaletteSize;

    Bytes out;
    out.reserve(pixelOffset + pixelBytes);
    PutU8(out, 'B');
    PutU8(out, 'M');
    PutU32(out, pixelOffset + pixelBytes);
    PutU32(out, 0); // reserved
    PutU32(out, pixelOffset);
    PutInfoHeader(out, {image.Width(), image.Height(), pixelBytes, PixelsPerMetre});
    PutPalette(out);
    PutPixelRows(out, image);
    return out;
}
