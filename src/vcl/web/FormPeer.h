// A window on the page: a frame with a title bar and a close box, over the board or beside it.
#pragma once

#include "Element.h"

#include <vector>

namespace vcl::web {

class FormPeer : public Peer<ws::FormPeer> {
public:
    explicit FormPeer(TForm& form);
    ~FormPeer() override;

    // Every form's window, in the order made.
    static const std::vector<FormPeer*>& All();
    TForm& Form() const { return form_; }

    ws::Rect Bounds() const override;
    void SetVisible(bool) override {}
    void SetTabStop(bool) override {}
    bool CanFocus() const override;
    bool Focused() const override;
    void SetFocus(bool byKeyboard) override;

    void SetCaption(const std::string& caption) override;
    void SetFrame(Frame frame, bool fixedSize) override;
    void SetIcon(const TPicture&) override {}
    void CentreOnScreen() override;

    void Show(TWindowState state, ws::FormPeer* owner) override;
    void SetState(TWindowState) override {}
    void Hide() override;
    bool IsShown() const override;
    bool IsOnScreen() const override;
    void Raise() override;
    void Activate() override;
    void SetModal(bool modal) override;

    void SetTabOrder(const std::vector<ws::ControlPeer*>& order) override;
    TWinControl* FocusedControl() const override;

    // The page holds what a screen reader hears of the window as it opens: kept up to date
    // while it is shown, since the page cannot ask the form when it is read.
    void SetAccessibleDescription(const std::string& description) override;
    // A label on the window shows another text, or shows it elsewhere or no longer.
    void LabelChanged();

    // The page's word on the window: the close box, the player came into the window, the page
    // went out of sight or came back.
    void CloseRequested();
    void Activated();
    void PageInSight(bool inSight);

private:
    void OnScreen(bool onScreen);
    void TellDescription();

    TForm& form_;
    bool onScreen_ = false;
};

} // namespace vcl::web
