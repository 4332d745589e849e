// The top-level widget of a window: its frame, showing and activation.
#pragma once

#include "Peer.h"

#include <QWidget>

namespace vcl::qt {

// Joins one form to a top-level QWidget. Calls from the core arrive through the ws::FormPeer
// overrides, and Qt's own events through event and closeEvent. Peer supplies the rest, including
// the registration by which ControlOf finds the form from the widget.
class FormPeer : public Peer<QWidget, ws::FormPeer> {
public:
    explicit FormPeer(TForm& form);
    TForm& Form() const { return form_; }

    void SetBounds(const ws::Rect& bounds) override;
    void SetTabStop(bool tabStop) override;

    void SetCaption(const std::string& caption) override;
    void SetFrame(Frame frame, bool fixedSize) override;
    void SetIcon(const TPicture& icon) override;
    void CentreOnScreen() override;

    void Show(TWindowState state, ws::FormPeer* owner) override;
    void SetState(TWindowState state) override;
    void Hide() override;
    bool IsShown() const override;
    bool IsOnScreen() const override;
    void Raise() override;
    void Activate() override;
    void SetModal(bool modal) override;

    void SetTabOrder(const std::vector<ws::ControlPeer*>& order) override;
    TWinControl* FocusedControl() const override;

protected:
    // Replaces Peer::event, the place where key presses are offered to the form before the widget
    // handles them.
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TForm& form_;
};

} // namespace vcl::qt
