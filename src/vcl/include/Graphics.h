// Colours, fonts and pictures as the windows describe them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vcl {

namespace ws {
struct Image;
}

// A colour: either red, green and blue as 0x00BBGGRR, or one of the system's colours, which the
// look of the desktop decides.
using TColor = std::int32_t;

inline constexpr TColor RGBColor(int red, int green, int blue) {
    return static_cast<TColor>((blue << 16) | (green << 8) | red);
}

inline constexpr TColor clBlack = RGBColor(0, 0, 0);
inline constexpr TColor clMaroon = RGBColor(128, 0, 0);
inline constexpr TColor clGreen = RGBColor(0, 128, 0);
inline constexpr TColor clOlive = RGBColor(128, 128, 0);
inline constexpr TColor clNavy = RGBColor(0, 0, 128);
inline constexpr TColor clPurple = RGBColor(128, 0, 128);
inline constexpr TColor clTeal = RGBColor(0, 128, 128);
inline constexpr TColor clGray = RGBColor(128, 128, 128);
inline constexpr TColor clSilver = RGBColor(192, 192, 192);
inline constexpr TColor clRed = RGBColor(255, 0, 0);
inline constexpr TColor clLime = RGBColor(0, 255, 0);
inline constexpr TColor clYellow = RGBColor(255, 255, 0);
inline constexpr TColor clBlue = RGBColor(0, 0, 255);
inline constexpr TColor clFuchsia = RGBColor(255, 0, 255);
inline constexpr TColor clAqua = RGBColor(0, 255, 255);
inline constexpr TColor clWhite = RGBColor(255, 255, 255);

// System colours carry the high bit and the index of the desktop's colour.
enum class TSystemColor : int {
    ScrollBar = 0,
    Background = 1,
    ActiveCaption = 2,
    InactiveCaption = 3,
    Menu = 4,
    Window = 5,
    WindowFrame = 6,
    MenuText = 7,
    WindowText = 8,
    CaptionText = 9,
    Highlight = 13,
    HighlightText = 14,
    BtnFace = 15,
    BtnShadow = 16,
    GrayText = 17,
    BtnText = 18,
    BtnHighlight = 20,
    DkShadow3D = 21,
    Light3D = 22,
};
inline constexpr TColor SystemColor(TSystemColor c) {
    return static_cast<TColor>(0x80000000u | static_cast<std::uint32_t>(c));
}
inline constexpr TColor clMenu = SystemColor(TSystemColor::Menu);
inline constexpr TColor clWindow = SystemColor(TSystemColor::Window);
inline constexpr TColor clWindowText = SystemColor(TSystemColor::WindowText);
inline constexpr TColor clBtnFace = SystemColor(TSystemColor::BtnFace);
inline constexpr TColor clBtnShadow = SystemColor(TSystemColor::BtnShadow);
inline constexpr TColor clBtnHighlight = SystemColor(TSystemColor::BtnHighlight);
inline constexpr TColor clBtnText = SystemColor(TSystemColor::BtnText);
inline constexpr TColor clHighlight = SystemColor(TSystemColor::Highlight);
inline constexpr TColor clHighlightText = SystemColor(TSystemColor::HighlightText);

// The colour a stored description names (clMenu, clLime, ...), if it is one.
std::optional<TColor> ColorFromName(std::string_view name);

// The red, green and blue a colour stands for on this desktop, as 0x00RRGGBB.
std::uint32_t ColorToRGB(TColor color);

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

class TFont {
public:
    std::string Name = "MS Sans Serif";
    // Negative: the height of the characters in pixels; positive: the height of a line.
    int Height = -11;
    TFontStyles Style = 0;
    TColor Color = clWindowText;
    int Charset = 1; // DEFAULT_CHARSET; text is Unicode throughout, so it only travels along

    bool operator==(const TFont&) const = default;
};

// A picture read from a bitmap or icon file; copies share the pixels until one is changed.
class TPicture {
public:
    TPicture();
    TPicture(const TPicture& other);
    TPicture& operator=(const TPicture& other);
    ~TPicture();

    // Reads a picture; throws EReadError naming the file and what was wrong.
    void LoadFromFile(const std::string& fileName);
    // Reads the picture the program carries among its resources under that name.
    void LoadFromResourceName(const std::string& name);
    // The same from the bytes of a picture file; `name` stands for the file in errors.
    void LoadFromBytes(std::string_view bytes, const std::string& name);
    void Assign(const TPicture& source) { *this = source; }
    void Clear();

    bool Empty() const;
    int Width() const;
    int Height() const;

    // For the widget set: the pixels it decoded, shared by every copy of the picture; null for an
    // empty picture.
    std::shared_ptr<const ws::Image> Image() const;

private:
    struct Data;
    std::unique_ptr<Data> data_;
};

} // namespace vcl
