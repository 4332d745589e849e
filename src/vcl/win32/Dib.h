// Bitmap and icon files read into plain pixels, in standard C++ so that it is tested anywhere.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vcl::win32 {

struct Pixels {
    int width = 0;
    int height = 0;
    // Blue, green, red and alpha of each pixel, rows top first: a 32-bit DIB as GDI takes it.
    std::vector<std::uint8_t> bgra;
    // Some pixel is not fully opaque (the transparent parts of an icon).
    bool translucent = false;
};

struct DecodedPixels {
    Pixels pixels;
    // Larger than allowed: `pixels` then holds only the size, and `error` is empty.
    bool tooLarge = false;
    // Why the file could not be read; empty when it was, or when it is too large.
    std::string error;
};

// A .bmp file: uncompressed at 1, 4, 8, 24 or 32 bits a pixel, or with colour masks at 16 or 32.
DecodedPixels DecodeBitmapFile(std::string_view file, int maxSide);

// A .ico file: the 32 x 32 image with the most colours, or else the largest.
DecodedPixels DecodeIconFile(std::string_view file, int maxSide);

} // namespace vcl::win32
