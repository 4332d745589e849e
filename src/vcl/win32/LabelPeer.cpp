// A label shows its text as given, from its top-left corner, on its own colour.
#include "LabelPeer.h"

#include "Colors.h"
#include "Fonts.h"
#include "Scaling.h"
#include "StdCtrls.h"
#include "Text.h"

namespace vcl::win32 {

LabelPeer::LabelPeer(TLabel& label, ws::ControlPeer* parent)
    : GraphicPeer(Kind::Label, label, parent) {
    // A label without a font of its own shows its window's, which the window has before its
    // controls are made.
    if (Parent() != nullptr) {
        font_ = reinterpret_cast<HFONT>(SendMessageW(Parent(), WM_GETFONT, 0, 0));
    }
    if (font_ == nullptr) {
        font_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
}

void LabelPeer::SetFont(const TFont& font) {
    TFont onScreen = font;
    onScreen.Height = ScreenScale().ToScreen(font.Height);
    font_ = FontOf(onScreen);
    Invalidate();
}

void LabelPeer::SetColors(TColor background, TColor text) {
    background_ = background;
    textColour_ = text;
    Invalidate();
}

void LabelPeer::SetText(const std::string& text) {
    text_ = Wide(text);
    Invalidate();
}

std::string LabelPeer::Text() const {
    return Utf8(text_);
}

ws::Extent LabelPeer::TextExtent() const {
    const SIZE size = TextSizeOf(font_, text_);
    // A label sized to this in the design's pixels has room for the whole text on the screen.
    const Scale& scale = ScreenScale();
    return {scale.ToDesignAtLeast(size.cx), scale.ToDesignAtLeast(size.cy)};
}

void LabelPeer::Paint(HDC dc) const {
    RECT place = ClientBounds();
    SetBkColor(dc, ToColorRef(background_));
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &place, nullptr, 0, nullptr);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, enabled_ ? ToColorRef(textColour_) : GetSysColor(COLOR_GRAYTEXT));
    const HGDIOBJ before = SelectObject(dc, font_);
    // A caption's "&" is shown, not read as a key's underline; a text wider than the label is cut
    // at its edge, never wrapped onto a line below that the label has no room for.
    DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &place,
              DT_LEFT | DT_TOP | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(dc, before);
}

} // namespace vcl::win32
