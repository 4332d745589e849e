// The push button: the system's BUTTON, with the heavy frame on the button Enter would press.
#pragma once

#include "Peer.h"

namespace vcl::win32 {

class ButtonPeer : public Peer<ws::ButtonPeer> {
public:
    ButtonPeer(TButton& button, ws::ControlPeer* parent);

    TButton& Button() const { return button_; }
    void DrawAsDefault(bool asDefault);

    void SetText(const std::string& text) override;
    void DefaultChanged() override;
    void Notified(int code) override;

protected:
    bool Focusable() const override { return true; }

private:
    TButton& button_;
};

} // namespace vcl::win32
