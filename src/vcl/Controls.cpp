// Place, size, visibility, font, colour and focus of controls, kept on their Qt widgets.
#include "Controls.h"

#include "FormReader.h"
#include "Forms.h"
#include "qt/Mapping.h"

#include <utility>

namespace vcl {

TControl::TControl(TComponent* Owner, THandle handle)
    : TComponent(Owner), handle_(handle), parent_(dynamic_cast<TWinControl*>(Owner)),
      // A window takes what its own description sets at once: its controls are made after it
      // is read and take its font from it.
      described_(parent_ != nullptr && parent_->Loading()) {
    MarkAsControl(WidgetOf(handle_), this);
    if (parent_ != nullptr) {
        font_ = parent_->Font();
        color_ = parent_->Color();
    }
}

TControl::~TControl() {
    // Owned controls sit on this control's widget: they go first, with their own widgets.
    DestroyComponents();
    MarkAsControl(WidgetOf(handle_), nullptr);
    delete WidgetOf(handle_);
}

int TControl::Left() const {
    return WidgetOf(handle_)->x();
}
int TControl::Top() const {
    return WidgetOf(handle_)->y();
}
int TControl::Width() const {
    return WidgetOf(handle_)->width();
}
int TControl::Height() const {
    return WidgetOf(handle_)->height();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    WidgetOf(handle_)->setGeometry(left, top, std::max(0, width), std::max(0, height));
}

void TControl::SetVisible(bool value) {
    visible_ = value;
    // Controls on a window follow it; a window itself is shown through its own calls.
    if (parent_ != nullptr) {
        WidgetOf(handle_)->setVisible(value);
    }
}

bool TControl::Enabled() const {
    return WidgetOf(handle_)->isEnabled();
}
void TControl::SetEnabled(bool value) {
    WidgetOf(handle_)->setEnabled(value);
}

bool TControl::Described() const {
    return described_ || (Loading() && parent_ != nullptr);
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    if (Described()) {
        pending_.font = true;
        return;
    }
    ApplyFont();
    ColorChanged();
    AdjustSize();
}

void TControl::ApplyFont() {
    WidgetOf(handle_)->setFont(ToQFont(font_));
}

void TControl::SetColor(TColor color) {
    color_ = color;
    if (Described()) {
        pending_.colors = true;
        return;
    }
    ColorChanged();
}

void TControl::ShowText(const std::string& text) {
    if (Described()) {
        pending_.text = text;
        return;
    }
    TextChanged(text);
}

const std::string* TControl::PendingText() const {
    return pending_.text ? &*pending_.text : nullptr;
}

void TControl::Loaded() {
    const Pending pending = std::exchange(pending_, {});
    if (pending.font) {
        ApplyFont();
    }
    if (pending.font || pending.colors) {
        ColorChanged();
    }
    if (pending.text) {
        TextChanged(*pending.text);
    }
    // Sizes wait until everything is handed over: a size fitted before the text is there
    // would be fitted again.
    described_ = false;
    AdjustSize();
}

TForm* TControl::ParentForm() const {
    const TControl* control = this;
    while (control->parent_ != nullptr) {
        control = control->parent_;
    }
    return dynamic_cast<TForm*>(const_cast<TControl*>(control));
}

std::string TControl::AccessibleName() const {
    return WidgetOf(*this)->accessibleName().toStdString();
}

// Qt tells a screen reader of every setting, also of one that changes nothing; the player
// hears of a change only when there is one.
void TControl::SetAccessibleName(const std::string& value) {
    const QString name = QString::fromStdString(value);
    if (WidgetOf(*this)->accessibleName() != name) {
        WidgetOf(*this)->setAccessibleName(name);
    }
}

std::string TControl::AccessibleDescription() const {
    return WidgetOf(*this)->accessibleDescription().toStdString();
}

void TControl::SetAccessibleDescription(const std::string& value) {
    const QString description = QString::fromStdString(value);
    if (WidgetOf(*this)->accessibleDescription() != description) {
        WidgetOf(*this)->setAccessibleDescription(description);
    }
}

void TControl::ReadProperty(TReader& reader, const FormProperty& property) {
    const std::string& name = property.name;
    if (name == "Left") {
        SetLeft(reader.Integer(property, kLowestCoordinate, kHighestCoordinate));
    } else if (name == "Top") {
        SetTop(reader.Integer(property, kLowestCoordinate, kHighestCoordinate));
    } else if (name == "Width") {
        SetWidth(reader.Integer(property, 0, kHighestCoordinate));
    } else if (name == "Height") {
        SetHeight(reader.Integer(property, 0, kHighestCoordinate));
    } else if (name == "Visible") {
        SetVisible(reader.Boolean(property));
    } else if (name == "Enabled") {
        SetEnabled(reader.Boolean(property));
    } else if (name == "Color") {
        SetColor(reader.Color(property));
    } else if (name == "AccessibleName") {
        SetAccessibleName(reader.String(property));
    } else if (name == "AccessibleDescription") {
        SetAccessibleDescription(reader.String(property));
    } else if (name == "ParentFont") {
        if (reader.Boolean(property) && parent_ != nullptr) {
            SetFont(parent_->Font());
        }
    } else if (name.starts_with("Font.")) {
        TFont font = font_;
        reader.FontProperty(font, property);
        SetFont(font);
    } else {
        TComponent::ReadProperty(reader, property);
    }
}

TWinControl::TWinControl(TComponent* Owner, THandle handle, bool tabStop)
    : TControl(Owner, handle), tabStop_(tabStop) {
    SetTabStop(tabStop);
}

void TWinControl::SetTabStop(bool value) {
    tabStop_ = value;
    WidgetOf(*this)->setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TWinControl::CanFocus() const {
    const QWidget* w = WidgetOf(*this);
    return w->isEnabled() && w->isVisibleTo(w->window()) && w->focusPolicy() != Qt::NoFocus;
}

bool TWinControl::Focused() const {
    return WidgetOf(*this)->hasFocus();
}

void TWinControl::SetFocus() {
    WidgetOf(*this)->setFocus(Qt::OtherFocusReason);
}

void TWinControl::ReadProperty(TReader& reader, const FormProperty& property) {
    if (property.name == "TabOrder") {
        SetTabOrder(reader.Integer(property));
    } else if (property.name == "TabStop") {
        SetTabStop(reader.Boolean(property));
    } else {
        TControl::ReadProperty(reader, property);
    }
}

} // namespace vcl
