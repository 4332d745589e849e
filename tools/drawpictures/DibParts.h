// The pieces a BMP file and an icon share: the info header, the palette and the 4-bit pixel rows.
#pragma once

#include "ByteWriter.h"
#include "IndexedImage.h"

#include <cstdint>

inline constexpr std::uint32_t InfoHeaderSize = 40;
inline constexpr std::uint32_t PaletteSize = 16 * 4;

// Every stored row is padded to a whole number of 4-byte words.
std::uint32_t RowStride(int width, int bitsPerPixel);

struct InfoHeader {
    int width;
    int height; // an icon stores twice its height: the colours, then the mask
    std::uint32_t imageSize;
    std::uint32_t pixelsPerMetre;
};

void PutInfoHeader(Bytes& out, const InfoHeader& header);
void PutPalette(Bytes& out);

// The rows bottom-up, two pixels a byte with the left one in the high half.
void PutPixelRows(Bytes& out, const IndexedImage& image);
