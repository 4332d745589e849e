// A STATIC control showing its text as given, from its top-left corner.
#include "LabelPeer.h"

#include "Fonts.h"
#include "Scaling.h"
#include "StdCtrls.h"
#include "Text.h"

namespace vcl::win32 {

LabelPeer::LabelPeer(TLabel& label, ws::ControlPeer* parent) : Peer(label) {
    // A caption's "&" is shown, not read as a key's underline; a text wider than the label is
    // cut at its edge, never wrapped onto a line below that the label has no room for.
    Create(L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, parent);
    font_ = CurrentFont();
}

void LabelPeer::SetText(const std::string& text) {
    SetWindowTextW(handle_, Wide(text).c_str());
}

ws::Extent LabelPeer::TextExtent() const {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(handle_)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(handle_, text.data(), static_cast<int>(text.size()))));
    const SIZE size = TextSizeOf(font_, text);
    // A label sized to this in the design's pixels has room for the whole text on the screen.
    const Scale& scale = ScreenScale();
    return {scale.ToDesignAtLeast(size.cx), scale.ToDesignAtLeast(size.cy)};
}

} // namespace vcl::win32
