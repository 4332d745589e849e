// A line of text, painted by the window it lies on.
#pragma once

#include "GraphicControl.h"

namespace vcl::win32 {

class LabelPeer : public GraphicPeer<ws::LabelPeer> {
public:
    LabelPeer(TLabel& label, ws::ControlPeer* parent);

    void SetFont(const TFont& font) override;
    void SetColors(TColor background, TColor text) override;
    void SetText(const std::string& text) override;
    ws::Extent TextExtent() const override;

    std::string Text() const override;
    void Paint(HDC dc) const override;

private:
    std::wstring text_;
    HFONT font_ = nullptr;
    TColor background_ = clBtnFace;
    TColor textColour_ = clWindowText;
};

} // namespace vcl::win32
