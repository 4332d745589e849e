// The controls on a window: buttons, read-only number fields, labels, pictures and bevels.
#pragma once

#include "Element.h"

#include <vector>

namespace vcl::web {

class ButtonPeer : public Peer<ws::ButtonPeer> {
public:
    ButtonPeer(TButton& button, int window);
    ~ButtonPeer() override;
    TButton& Button() const { return button_; }
    void SetText(const std::string& text) override;
    void DefaultChanged() override;

    // The focus moved into, out of or within `window`: each of its buttons asks its button
    // again whether it draws as the default.
    static void FocusMoved(const FormPeer* window);

private:
    TButton& button_;
};

} // namespace vcl::web
