// The standard controls: push buttons, single-line edit boxes and labels.
#pragma once

#include "Controls.h"

#include <string>

namespace vcl {

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* Owner);
    std::string_view ClassName() const override { return "TButton"; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

    // Enter presses the default button of a window when the focus is on no other button.
    bool Default() const { return default_; }
    void SetDefault(bool value);
    // Escape presses the cancel button of a window.
    bool Cancel() const { return cancel_; }
    void SetCancel(bool value) { cancel_ = value; }
    // A non-zero result is handed to the window when the button is pressed, ending its
    // modal showing.
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int value) { modalResult_ = value; }

    TNotifyEvent OnClick;

    // Presses the button, as a click, Enter or Space does.
    void Click();
    // For the library: a key pressed while the button has the focus. Enter presses it; the arrow
    // keys move the focus to the next control in the tab order, or the one before.
    bool KeyDown(TKey key);
    // For the library: whether the button is drawn with the default button's heavy frame, the
    // mark of the button Enter presses: while it has the focus, or while it is its window's
    // default button and no other button of the window has the focus.
    bool DrawsAsDefault() const;

    void ReadProperty(TReader& reader, const FormProperty& property) override;

protected:
    void TextChanged(const std::string& text) override;

private:
    std::string caption_;
    bool default_ = false;
    bool cancel_ = false;
    int modalResult_ = mrNone;
};

class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* Owner);
    std::string_view ClassName() const override { return "TEdit"; }

    std::string Text() const;
    // Setting the text the box already shows changes nothing.
    void SetText(const std::string& text);

    // A read-only box still takes the focus and lets the player select and copy.
    bool ReadOnly() const;
    void SetReadOnly(bool value);

    // With AutoSize the box takes the height its font needs.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);

    std::string SelText() const;
    void SelectAll();

    void ReadProperty(TReader& reader, const FormProperty& property) override;

protected:
    void ColorChanged() override;
    void TextChanged(const std::string& text) override;
    void AdjustSize() override;

private:
    bool autoSize_ = true;
};

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* Owner);
    std::string_view ClassName() const override { return "TLabel"; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

    // With AutoSize the label takes the size of its text.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);

    void ReadProperty(TReader& reader, const FormProperty& property) override;

protected:
    void ColorChanged() override;
    void TextChanged(const std::string& text) override;
    void AdjustSize() override;

private:
    std::string caption_;
    bool autoSize_ = true;
};

} // namespace vcl
