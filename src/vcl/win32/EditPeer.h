// The single-line edit box: the system's EDIT, scrolling its text sideways.
#pragma once

#include "Peer.h"

namespace vcl::win32 {

// Puts a TEdit's text, read-only state and selection behind the ws::EditPeer interface, on top of
// the window handling it takes from Peer.
class EditPeer : public Peer<ws::EditPeer> {
public:
    EditPeer(TEdit& edit, ws::ControlPeer* parent);

    std::string Text() const override;
    void SetText(const std::string& text) override;
    bool ReadOnly() const override;
    void SetReadOnly(bool readOnly) override;
    std::string SelectedText() const override;
    void SelectAll() override;
    int LineHeight() const override;

    void Notified(int code) override;
    // Selects the whole text when the focus arrives by keyboard, so that typing replaces it.
    void EnteredByKeyboard() override { SelectAll(); }

protected:
    bool Focusable() const override { return true; }
    void FontChanged(HFONT font) override;

private:
    HFONT font_ = nullptr;
};

} // namespace vcl::win32
