// Controls: the visible components of a window, with their place, size, font and focus.
#pragma once

#include "Classes.h"
#include "Graphics.h"

#include <string>
#include <string_view>

namespace vcl {

// The toolkit's window behind a control, opaque to the game.
struct WidgetHandleTag;
using THandle = WidgetHandleTag*;

class TWinControl;
class TForm;

enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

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

    THandle Handle() const { return handle_; }

    void ReadProperty(TReader& reader, const FormProperty& property) override;
    // Applies the font its description gave it, read property by property.
    void Loaded() override;

protected:
    // Takes the toolkit window that stands for the control; the control owns it.
    TControl(TComponent* Owner, THandle handle);

    virtual void FontChanged() {}
    virtual void ColorChanged() {}

private:
    THandle handle_;
    TWinControl* parent_;
    bool visible_ = true;
    TFont font_;
    // A control's description gives its font in several properties (name, height, style...);
    // the toolkit gets the font once, whole, when all are read, and opens no font in between.
    bool fontRead_ = false;
    TColor color_ = clBtnFace;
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

    void ReadProperty(TReader& reader, const FormProperty& property) override;

protected:
    TWinControl(TComponent* Owner, THandle handle, bool tabStop);

private:
    int tabOrder_ = -1;
    bool tabStop_;
};

} // namespace vcl
