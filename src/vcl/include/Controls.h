// Controls: the visible components of a window, with their place, size, font and focus.
#pragma once

#include "Classes.h"
#include "Graphics.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vcl {

namespace ws {
class ControlPeer;
}

// The toolkit's window behind a control, opaque to the game.
struct WidgetHandleTag;
using THandle = WidgetHandleTag*;

class TWinControl;
class TForm;

enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

// The keys whose meaning the library gives: Tab to move along a window's tab order, Enter and
// Escape to its buttons, the arrow keys to move on from a button. Every other key, Space among
// them (the toolkit's own click of the focused button), is the toolkit's.
enum class TKey { Enter, Escape, Left, Right, Up, Down, Tab };

// The modifier keys held down with a key.
struct TShiftState {
    bool shift = false;
    bool control = false;
    bool alt = false;
    // The Windows key; Super or Meta on Linux.
    bool meta = false;
};

class TControl : public TComponent {
public:
    ~TControl() override;

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int value) { SetBounds(value, Top(), Width(), Height()); }
    void SetTop(int value) { SetBounds(Left(), value, Width(), Height()); }
    void SetWidth(int value) { SetBounds(Left(), Top(), value, Height()); }
    void SetHeight(int value) { SetBounds(Left(), Top(), Width(), value); }
    virtual void SetBounds(int left, int top, int width, int height);

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool value);

    bool Enabled() const;
    void SetEnabled(bool value);

    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);

    TColor Color() const { return color_; }
    void SetColor(TColor color);

    // What a screen reader says of the control: its name, and more about its state.
    std::string AccessibleName() const;
    void SetAccessibleName(const std::string& value);
    std::string AccessibleDescription() const;
    void SetAccessibleDescription(const std::string& value);

    TWinControl* Parent() const { return parent_; }
    // The window the control sits on (the form itself for a form).
    TForm* ParentForm() const;

    THandle Handle() const { return reinterpret_cast<THandle>(peer_.get()); }
    // For the library and its widget set: the toolkit's side of the control.
    ws::ControlPeer& Peer() const { return *peer_; }

    void ReadProperty(TReader& reader, const FormProperty& property) override;
    // Hands the toolkit what the control's description set, then fits the control's size.
    void Loaded() override;

protected:
    // Takes the toolkit's side of the control; the control owns it.
    TControl(TComponent* Owner, std::unique_ptr<ws::ControlPeer> peer);
    // The peer a control made with this owner sits on: the owner's, when it is a control that
    // holds others; else none.
    static ws::ControlPeer* ParentPeerFor(TComponent* owner);

    // True while the control's description is read, from the control's making until Loaded.
    // A description gives the font in several properties (name, height, style...) and the
    // colours and text in any order; meanwhile the toolkit gets none of it, so that it opens
    // only the font the player sees and lays the text out once, in that font.
    bool Described() const;

    // The text the control shows (a caption, an edit box's text): the toolkit gets it at once,
    // or at Loaded while the control is described.
    void ShowText(const std::string& text);
    // The text set while the control is described, until Loaded hands it over; else null.
    const std::string* PendingText() const;

    // How the toolkit is handed what was set. A setter calls its hook at once; while the control
    // is described, Loaded calls each hook that has something waiting, once, in this order,
    // after it has handed over the font.
    // Shows Color() and Font().Color; a new font brings its colour along.
    virtual void ColorChanged() {}
    // Shows this text.
    virtual void TextChanged(const std::string& /*text*/) {}
    // Takes the size the font and text need, for a control that sizes itself; Loaded calls it
    // last, when all is handed over.
    virtual void AdjustSize() {}

private:
    void ApplyFont();

    std::unique_ptr<ws::ControlPeer> peer_;
    TWinControl* parent_;
    bool visible_ = true;
    TFont font_;
    TColor color_ = clBtnFace;
    // Made while its window's description is read, and not yet Loaded.
    bool described_;
    // What was set while the control was described, and waits for Loaded.
    struct Pending {
        bool font = false;
        bool colors = false;
        std::optional<std::string> text;
    };
    Pending pending_;
};

// A control that can take the keyboard focus.
class TWinControl : public TControl {
public:
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int value) { tabOrder_ = value; }
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool value);

    bool CanFocus() const;
    bool Focused() const;
    void SetFocus();
    // For the library: the player moved the focus here with the keyboard.
    void SetFocusByKeyboard();

    void ReadProperty(TReader& reader, const FormProperty& property) override;

protected:
    TWinControl(TComponent* Owner, std::unique_ptr<ws::ControlPeer> peer, bool tabStop);

private:
    int tabOrder_ = -1;
    bool tabStop_;
};

} // namespace vcl
