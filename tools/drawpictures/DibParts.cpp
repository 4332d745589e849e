// The pieces a BMP file and an icon share.
#include "DibParts.h"

// Appends the header, palette and 4-bit pixel rows to one growing buffer, so the order of the
// caller's calls becomes the layout of the file.
std::uint32_t RowStride(int width, int bitsPerPixel) {
    const auto bits = static_cast<std::uint32_t>(width * bitsPerPixel);
    // Adding 31 rounds up to whole words: 18 pixels of 4 bits are 72 bits, 103 / 32 gives 3, so 12
    // bytes.
    return (bits + 31) / 32 * 4;
}

void PutInfoHeader(Bytes& out, const InfoHeader& header) {
    PutU32(out, InfoHeaderSize);
    PutU32(out, static_cast<std::uint32_t>(header.width));
    PutU32(out, static_cast<std::uint32_t>(header.height));
    PutU16(out, 1); // planes
    PutU16(out, 4); // bits per pixel
    PutU32(out, 0); // BI_RGB: not compressed
    PutU32(out, header.imageSize);
    PutU32(out, header.pixelsPerMetre);
    PutU32(out, header.pixelsPerMetre);
    PutU32(out, 16); // palette entries used
    PutU32(out, 0);  // all of them matter
}

void PutPalette(Bytes& out) {
    for (const Rgb& entry : StandardPalette) {
        // The format stores blue first, the reverse of Rgb's field order.
        PutU8(out, entry.blue);
        PutU8(out, entry.green);
        PutU8(out, entry.red);
        PutU8(out, 0);
    }
}

void PutPixelRows(Bytes& out, const IndexedImage& image) {
    const std::uint32_t stride = RowStride(image.Width(), 4);
    for (int y = image.Height() - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < image.Width(); x += 2) {
            const auto left = static_cast<unsigned>(image.At(x, y));
            // With an odd width the last byte has no right pixel; reading one would fetch from the
            // next row.
            const auto right =
                x + 1 < image.Width() ? static_cast<unsigned>(image.At(x + 1, y)) : 0u;
            PutU8(out, (left << 4) | right);
        }
        // Pads with zeros up to the stride: 18 pixels fill 9 bytes, so 3 follow.
        out.resize(rowStart + stride, 0);
    }
}
