// The windows' layout, made for 96 pixels per inch, on a denser (or sparser) screen.
#pragma once

#include "WidgetSet.h"

namespace vcl::win32 {

// The design's base font, "MS Sans Serif" 11 pixels high at 96 pixels per inch, is 13 pixels
// high as text. On a screen of another density the base font is made for that density, and its
// measured text height against 13 is the ratio every position, size and font height is scaled
// by. At exactly 96 pixels per inch nothing is scaled, whatever the font measures.
inline constexpr int kDesignDpi = 96;
inline constexpr int kDesignBaseFontHeight = 11;
inline constexpr int kDesignTextHeight = 13;

// The base font's character height at that density, rounded as the system rounds.
int BaseFontHeight(int dpi);

class Scale {
public:
    Scale() = default;
    // For a screen of `dpi` on which the base font made for it measures `textHeight`.
    Scale(int dpi, int textHeight);

    int TextHeight() const { return textHeight_; }
    // From the design's pixels to the screen's, and back.
    int ToScreen(int design) const;
    int ToDesign(int screen) const;
    // Back to the design's pixels, never less than the screen's extent: what is sized to it in
    // design pixels has room for all of it on the screen.
    int ToDesignAtLeast(int screen) const;
    // A place and size: the edges are scaled, so that controls that meet or line up in the
    // design still do.
    ws::Rect ToScreen(const ws::Rect& design) const;
    ws::Rect ToDesign(const ws::Rect& screen) const;
    // How many screen pixels a side each pixel of a picture takes: a whole number, so that every
    // pixel of the pixel art stays the same size and sharp.
    int PictureFactor() const;

private:
    int textHeight_ = kDesignTextHeight;
};

// The scale of the screen the program runs on, measured once, when the first window is made.
const Scale& ScreenScale();

} // namespace vcl::win32
