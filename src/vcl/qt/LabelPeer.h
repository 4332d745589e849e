// The label widget: one plain line of text on a background of its own colour.
#pragma once

#include "Peer.h"

#include <QLabel>

namespace vcl::qt {

class LabelPeer : public Peer<QLabel, ws::LabelPeer> {
public:
    LabelPeer(TLabel& label, QWidget* parent);

    void SetColors(TColor background, TColor text) override;
    void SetText(const std::string& text) override;
    ws::Extent TextExtent() const override;
};

} // namespace vcl::qt
