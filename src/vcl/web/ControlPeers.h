// The controls on a window: buttons, read-only number fields, labels, pictures and bevels.
#pragma once

#include "Element.h"

namespace vcl::web {

class ButtonPeer : public Peer<ws::ButtonPeer> {
public:
    ButtonPeer(TButton& button, int window);
    TButton& Button() const { return button_; }
    void SetText(const std::string& text) override;
    void DefaultChanged() override;

private:
    TButton& button_;
};

} // namespace vcl::web
