// GDI fonts for the windows' fonts, one per distinct font, measured on the screen's DC.
#include "Fonts.h"

#include "Text.h"

#include <map>
#include <string>
#include <tuple>

namespace vcl::win32 {

HFONT FontOf(const TFont& font) {
    using Key = std::tuple<std::string, int, unsigned>;
    static std::map<Key, HFONT> fonts;
    const Key key{font.Name, font.Height, font.Style};
    auto [it, fresh] = fonts.try_emplace(key, nullptr);
    if (fresh) {
        LOGFONTW logFont{};
        // GDI's own rule, which is the descriptions' too: negative for the characters' height,
        // positive for the cell's.
        logFont.lfHeight = font.Height;
        logFont.lfWeight = (font.Style & fsBold) != 0 ? FW_BOLD : FW_NORMAL;
        logFont.lfItalic = (font.Style & fsItalic) != 0;
        logFont.lfUnderline = (font.Style & fsUnderline) != 0;
        logFont.lfStrikeOut = (font.Style & fsStrikeOut) != 0;
        logFont.lfCharSet = DEFAULT_CHARSET;
        logFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
        logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
        logFont.lfQuality = DEFAULT_QUALITY;
        logFont.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
        const std::wstring face = Wide(font.Name).substr(0, LF_FACESIZE - 1);
        face.copy(logFont.lfFaceName, face.size());
        it->second = CreateFontIndirectW(&logFont);
    }
    return it->second;
}

namespace {
// Selects the font into the screen's DC for as long as it lives.
struct Measuring {
    HDC dc = GetDC(nullptr);
    HGDIOBJ before;
    explicit Measuring(HFONT font) : before(SelectObject(dc, font)) {}
    ~Measuring() {
        SelectObject(dc, before);
        ReleaseDC(nullptr, dc);
    }
};
} // namespace

int LineHeightOf(HFONT font) {
    const Measuring measuring(font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(measuring.dc, &metrics);
    return metrics.tmHeight;
}

SIZE TextSizeOf(HFONT font, const std::wstring& text) {
    const Measuring measuring(font);
    SIZE size{};
    GetTextExtentPoint32W(measuring.dc, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(measuring.dc, &metrics);
    size.cy = metrics.tmHeight;
    return size;
}

} // namespace vcl::win32
