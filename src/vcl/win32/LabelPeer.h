// A line of text: the system's STATIC, in the label's own colours.
#pragma once

#include "Window.h"

namespace vcl::win32 {

class LabelPeer : public Peer<ws::LabelPeer> {
public:
    LabelPeer(TLabel& label, ws::ControlPeer* parent);

    void SetText(const std::string& text) override;
    ws::Extent TextExtent() const override;

protected:
    void FontChanged(HFONT font) override { font_ = font; }

private:
    HFONT font_ = nullptr;
};

} // namespace vcl::win32
