// What every peer of this widget set does alike: a control drawn as a window of its own.
#pragma once

#include "Accessible.h"
#include "Controls.h"
#include "Scaling.h"
#include "WidgetSet.h"

#include <algorithm>
#include <optional>
#include <string>
#include <windows.h>

namespace vcl::win32 {

// The window behind one control, and the lookup from a window back to it.
class Window {
public:
    explicit Window(TControl& control) : control_(control) {}
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    // The peer a window of the program stands for; null for windows of the system's own.
    static Window* Of(HWND handle);

    TControl& Control() const { return control_; }
    HWND Handle() const { return handle_; }
    bool TabStop() const { return tabStop_; }

    // A notification the control sent its parent (BN_CLICKED, EN_SETFOCUS, ...).
    virtual void Notified(int /*code*/) {}
    // Sets the colours a control of the system draws itself in, for WM_CTLCOLOR*; null leaves
    // them to the system.
    virtual HBRUSH PrepareColors(HDC dc);
    // A control entered with Tab or an arrow key.
    virtual void EnteredByKeyboard() {}
    // A message to a window of the library's own classes.
    virtual LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam);
    // What a control of the system tells its parent (notifications, asking for colours), for a
    // parent of the library's own classes; false when the message is not one of those.
    static bool FromChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // Enabled, shown within its window, and of a kind that takes the focus.
    bool CanTakeFocus() const;

protected:
    // Makes the control's window, as a child of `parent`'s window when there is one.
    void Create(const wchar_t* windowClass, DWORD style, DWORD exStyle, ws::ControlPeer* parent);
    // Takes a window made otherwise as this control's.
    void Adopt(HWND handle);
    // The font the window draws its text in: the one it was given, else the system's.
    HFONT CurrentFont() const;
    // Whether the control is one the focus can be on at all.
    virtual bool Focusable() const { return false; }

    HWND handle_ = nullptr;
    std::optional<TColor> background_;
    std::optional<TColor> text_;
    bool tabStop_ = false;
    std::string accessibleName_;
    std::string accessibleDescription_;

private:
    TControl& control_;
};

// Moves the focus to a control, or keeps it for the moment its window becomes active.
void FocusControl(Window& control, bool byKeyboard);

// The ControlPeer calls, the same for every kind of control, on the control's window. The library
// places and sizes controls in the design's pixels, the window in the screen's.
template <class Interface>
class Peer : public Interface, public Window {
public:
    explicit Peer(TControl& control) : Window(control) {}

    ws::Rect Bounds() const override {
        RECT r{};
        GetWindowRect(handle_, &r);
        if (HWND parent = GetParent(handle_);
            parent != nullptr && (GetWindowLongPtrW(handle_, GWL_STYLE) & WS_CHILD) != 0) {
            MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        }
        return ScreenScale().ToDesign(ws::Rect{r.left, r.top, r.right - r.left, r.bottom - r.top});
    }
    void SetBounds(const ws::Rect& design) override {
        const ws::Rect r = ScreenScale().ToScreen(ws::Rect{
            design.left, design.top, std::max(0, design.width), std::max(0, design.height)});
        MoveWindow(handle_, r.left, r.top, r.width, r.height, TRUE);
    }
    void SetVisible(bool visible) override { ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE); }
    bool Enabled() const override { return IsWindowEnabled(handle_) != FALSE; }
    void SetEnabled(bool enabled) override { EnableWindow(handle_, enabled ? TRUE : FALSE); }
    void SetFont(const TFont& font) override;
    void SetColors(TColor background, TColor text) override {
        background_ = background;
        text_ = text;
        InvalidateRect(handle_, nullptr, TRUE);
    }

    std::string AccessibleName() const override { return accessibleName_; }
    void SetAccessibleName(const std::string& name) override {
        if (name != accessibleName_) {
            accessibleName_ = name;
            Announce(EVENT_OBJECT_NAMECHANGE, handle_);
        }
    }
    std::string AccessibleDescription() const override { return accessibleDescription_; }
    // A screen reader hears a new description of the focused control only when told.
    void SetAccessibleDescription(const std::string& description) override {
        if (description != accessibleDescription_) {
            accessibleDescription_ = description;
            AnnounceDescription(handle_);
        }
    }

    void SetTabStop(bool tabStop) override {
        tabStop_ = tabStop;
        const LONG_PTR style = GetWindowLongPtrW(handle_, GWL_STYLE);
        SetWindowLongPtrW(handle_, GWL_STYLE, tabStop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
    bool CanFocus() const override { return CanTakeFocus(); }
    bool Focused() const override { return GetFocus() == handle_; }
    void SetFocus(bool byKeyboard) override { FocusControl(*this, byKeyboard); }

protected:
    // After the font changed: a control whose measures follow its font updates them.
    virtual void FontChanged(HFONT) {}
};

} // namespace vcl::win32

#include "Fonts.h"

template <class Interface>
void vcl::win32::Peer<Interface>::SetFont(const TFont& font) {
    TFont onScreen = font;
    onScreen.Height = ScreenScale().ToScreen(font.Height);
    HFONT handle = FontOf(onScreen);
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(handle), TRUE);
    FontChanged(handle);
}
