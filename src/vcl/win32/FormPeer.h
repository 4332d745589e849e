// The top-level window of a form: its frame, showing, activation, focus and the window's keys.
#pragma once

#include "Modal.h"
#include "Peer.h"

#include <memory>
#include <vector>

namespace vcl::win32 {

class FormPeer : public Peer<ws::FormPeer> {
public:
    explicit FormPeer(TForm& form);
    ~FormPeer() override;

    // The form peer of a top-level window of the program, or null.
    static FormPeer* Of(HWND handle);
    // Every form's window, in the order made.
    static const std::vector<FormPeer*>& All();
    TForm& Form() const { return form_; }

    ws::Rect Bounds() const override;
    void SetBounds(const ws::Rect& bounds) override;
    void SetVisible(bool) override {}
    void SetTabStop(bool) override {}
    bool CanFocus() const override;
    bool Focused() const override;
    void SetFocus(bool byKeyboard) override;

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

    // The control to give the focus when the window next becomes active.
    void KeepFocus(HWND control) { lastFocus_ = control; }
    // Draws the default button's heavy frame on the buttons the core says have it now.
    void RefreshDefaultFrames();

    HBRUSH PrepareColors(HDC dc) override;
    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Whether the form is the application's main window.
    bool IsMainForm() const;

private:
    void ApplyStyle(DWORD style, DWORD exStyle);
    void RestoreFocus();
    void OnScreen(bool onScreen);
    // Tells the form, from the message loop, that its window became the active one.
    void TellActivated();
    static constexpr UINT kTellActivated = WM_APP + 2;
    // The client area's background and the graphic controls on it, within `area`.
    void Paint(HDC dc, const RECT& area) const;

    TForm& form_;
    HWND lastFocus_ = nullptr;
    std::vector<HWND> tabOrder_;
    // The client area's place and size while the window is not minimised.
    ws::Rect normal_{};
    bool onScreen_ = false;
    bool wasMinimised_ = false;
    HICON icon_ = nullptr;
    std::unique_ptr<OthersDisabled> modal_;
    // Set once the form is destroyed, while the window still exists.
    bool ending_ = false;
    // The form's font, which its controls without a font of their own take.
    HFONT font_ = nullptr;
};

} // namespace vcl::win32
