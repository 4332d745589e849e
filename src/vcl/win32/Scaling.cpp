// The scale rule, and the screen's density and base font measured with GDI.
#include "Scaling.h"

#include <algorithm>
#include <windows.h>

namespace vcl::win32 {

namespace {
// value × numerator / denominator, rounded half away from zero, as the system's MulDiv does.
int Scaled(int value, int numerator, int denominator) {
    // Widened before multiplying, so the product cannot overflow an int.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    // Division truncates towards zero, so half is added to the magnitude: -3 × 16 / 13 gives -(54
    // / 13) = -4.
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : -((-product + half) / denominator));
}
} // namespace

int BaseFontHeight(int dpi) {
    return Scaled(kDesignBaseFontHeight, dpi, kDesignDpi);
}

// An unmeasured height (0) falls back to 13, so ToDesign never divides by zero.
Scale::Scale(int dpi, int textHeight)
    : textHeight_(dpi == kDesignDpi || textHeight <= 0 ? kDesignTextHeight : textHeight) {}

int Scale::ToScreen(int design) const {
    return Scaled(design, textHeight_, kDesignTextHeight);
}

int Scale::ToDesign(int screen) const {
    return Scaled(screen, kDesignTextHeight, textHeight_);
}

int Scale::ToDesignAtLeast(int screen) const {
    int design = ToDesign(screen);
    // Rounding to nearest can fall short: at text height 16, 3 becomes 2, which scales back to 2,
    // so 3 is returned.
    while (ToScreen(design) < screen) {
        ++design;
    }
    return design;
}

// Sizes are differences of scaled edges: at text height 16, left 2 and width 1 give left 2 and
// width 2, meeting a neighbour at 3, which lands on 4.
ws::Rect Scale::ToScreen(const ws::Rect& design) const {
    const int left = ToScreen(design.left);
    const int top = ToScreen(design.top);
    return {left, top, ToScreen(design.left + design.width) - left,
            ToScreen(design.top + design.height) - top};
}

ws::Rect Scale::ToDesign(const ws::Rect& screen) const {
    const int left = ToDesign(screen.left);
    const int top = ToDesign(screen.top);
    return {left, top, ToDesign(screen.left + screen.width) - left,
            ToDesign(screen.top + screen.height) - top};
}

int Scale::PictureFactor() const {
    // Rounds down: 25 / 13 gives 1, 26 / 13 gives 2; heights below 13 would give 0.
    return std::max(1, textHeight_ / kDesignTextHeight);
}

const Scale& ScreenScale() {
    static const Scale scale = [] {
        HDC screen = GetDC(nullptr);
        const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
        LOGFONTW base{};
        // Negative asks GDI for character height, not cell height.
        base.lfHeight = -BaseFontHeight(dpi);
        base.lfCharSet = DEFAULT_CHARSET;
        lstrcpynW(base.lfFaceName, L"MS Sans Serif", LF_FACESIZE);
        HFONT font = CreateFontIndirectW(&base);
        const HGDIOBJ before = SelectObject(screen, font);
        TEXTMETRICW metrics{};
        GetTextMetricsW(screen, &metrics);
        // A font still selected into a device context must not be deleted.
        SelectObject(screen, before);
        DeleteObject(font);
        ReleaseDC(nullptr, screen);
        return Scale(dpi, metrics.tmHeight);
    }();
    return scale;
}

} // namespace vcl::win32
