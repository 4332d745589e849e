// A small picture as indices into the standard 16-colour palette, the only colours the game draws.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// The palette entries in their fixed order; the value of each name is its index.
enum class Colour : std::uint8_t {
    Black,
    Maroon,
    Green,
    Olive,
    Navy,
    Purple,
    Teal,
    Silver,
    Grey,
    Red,
    Lime,
    Yellow,
    Blue,
    Fuchsia,
    Aqua,
    White,
};

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

inline constexpr std::array<Rgb, 16> StandardPalette = {{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

class IndexedImage {
public:
    IndexedImage(int width, int height, Colour fill)
        : width_(width), height_(height),
          pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }

    // (0, 0) is the top-left pixel, x runs to the right and y downwards.
    Colour At(int x, int y) const { return pixels_[Offset(x, y)]; }
    void Set(int x, int y, Colour colour) { pixels_[Offset(x, y)] = colour; }

    bool operator==(const IndexedImage&) const = default;

private:
    std::size_t Offset(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::vector<Colour> pixels_;
};

// An icon image: where a pixel is transparent the desktop shows through and its colour is unused.
struct IconImage {
    IndexedImage pixels;
    std::vector<bool> transparent; // row by row from the top, like the pixels

    explicit IconImage(IndexedImage image)
        : pixels(std::move(image)),
          transparent(static_cast<std::size_t>(pixels.Width() * pixels.Height()), false) {}

    bool IsTransparent(int x, int y) const { return transparent[Index(x, y)]; }
    void MakeTransparent(int x, int y) { transparent[Index(x, y)] = true; }

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y * pixels.Width() + x);
    }
};
