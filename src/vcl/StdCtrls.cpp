// Push buttons, edit boxes and labels over their Qt widgets.
#include "StdCtrls.h"

#include "Dispatch.h"
#include "FormReader.h"
#include "Forms.h"
#include "qt/ButtonPeer.h"
#include "qt/EditPeer.h"
#include "qt/Mapping.h"

#include <QLabel>

namespace vcl {

namespace {

ButtonPeer& ButtonOf(const TButton& b) {
    return *static_cast<ButtonPeer*>(WidgetOf(b));
}
EditPeer& EditOf(const TEdit& e) {
    return *static_cast<EditPeer*>(WidgetOf(e));
}
QLabel& LabelOf(const TLabel& l) {
    return *static_cast<QLabel*>(WidgetOf(l));
}

QWidget* NewButtonPeer(TButton& button, TComponent* owner) {
    return new ButtonPeer(button, ParentWidgetFor(owner));
}

} // namespace

// --- TButton ---

TButton::TButton(TComponent* Owner)
    : TWinControl(Owner, HandleOf(NewButtonPeer(*this, Owner)), true) {
    QObject::connect(&ButtonOf(*this), &QAbstractButton::clicked, [this] { Click(); });
}

void TButton::SetCaption(const std::string& caption) {
    caption_ = caption;
    ShowText(caption_);
}

void TButton::TextChanged(const std::string& text) {
    ButtonOf(*this).setText(QString::fromStdString(text));
}

void TButton::SetDefault(bool value) {
    default_ = value;
    ButtonOf(*this).update();
}

void TButton::Click() {
    if (modalResult_ != mrNone) {
        if (TForm* form = ParentForm()) {
            form->SetModalResult(modalResult_);
        }
    }
    CallEvent(OnClick, this);
}

void TButton::ReadProperty(TReader& reader, const FormProperty& property) {
    const std::string& name = property.name;
    if (name == "Caption") {
        SetCaption(reader.String(property));
    } else if (name == "Default") {
        SetDefault(reader.Boolean(property));
    } else if (name == "Cancel") {
        SetCancel(reader.Boolean(property));
    } else if (name == "ModalResult") {
        SetModalResult(reader.Integer(property));
    } else if (name == "OnClick") {
        OnClick = reader.Handler(property);
    } else {
        TWinControl::ReadProperty(reader, property);
    }
}

// --- TEdit ---

TEdit::TEdit(TComponent* Owner)
    : TWinControl(Owner, HandleOf(new EditPeer(ParentWidgetFor(Owner))), true) {
    SetColor(clWindow);
}

std::string TEdit::Text() const {
    if (const std::string* pending = PendingText()) {
        return *pending;
    }
    return EditOf(*this).text().toStdString();
}

void TEdit::SetText(const std::string& text) {
    ShowText(text);
}

void TEdit::TextChanged(const std::string& text) {
    const QString value = QString::fromStdString(text);
    EditPeer& edit = EditOf(*this);
    if (edit.text() != value) {
        edit.setText(value);
    }
}

bool TEdit::ReadOnly() const {
    return EditOf(*this).isReadOnly();
}
void TEdit::SetReadOnly(bool value) {
    EditOf(*this).setReadOnly(value);
}

void TEdit::SetAutoSize(bool value) {
    autoSize_ = value;
    AdjustSize();
}

std::string TEdit::SelText() const {
    return EditOf(*this).selectedText().toStdString();
}
void TEdit::SelectAll() {
    EditOf(*this).selectAll();
}

void TEdit::ColorChanged() {
    EditOf(*this).SetColors(ToQColor(Color()), ToQColor(Font().Color));
}

void TEdit::AdjustSize() {
    if (autoSize_ && !Described()) {
        // The line of text, the sunken frame and a pixel of air above and below.
        SetHeight(EditOf(*this).fontMetrics().height() + 8);
    }
}

void TEdit::ReadProperty(TReader& reader, const FormProperty& property) {
    const std::string& name = property.name;
    if (name == "Text") {
        SetText(reader.String(property));
    } else if (name == "ReadOnly") {
        SetReadOnly(reader.Boolean(property));
    } else if (name == "AutoSize") {
        SetAutoSize(reader.Boolean(property));
    } else {
        TWinControl::ReadProperty(reader, property);
    }
}

// --- TLabel ---

TLabel::TLabel(TComponent* Owner) : TControl(Owner, HandleOf(new QLabel(ParentWidgetFor(Owner)))) {
    QLabel& label = LabelOf(*this);
    label.setTextFormat(Qt::PlainText);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setAutoFillBackground(true);
    // Shows the colours it takes from its window; a label made by its window's description shows
    // them once, with its own, at the end of it.
    SetColor(Color());
}

void TLabel::SetCaption(const std::string& caption) {
    caption_ = caption;
    ShowText(caption_);
}

void TLabel::TextChanged(const std::string& text) {
    LabelOf(*this).setText(QString::fromStdString(text));
    AdjustSize();
}

void TLabel::SetAutoSize(bool value) {
    autoSize_ = value;
    AdjustSize();
}

void TLabel::ColorChanged() {
    QLabel& label = LabelOf(*this);
    QPalette pal = label.palette();
    pal.setColor(QPalette::Window, ToQColor(Color()));
    pal.setColor(QPalette::WindowText, ToQColor(Font().Color));
    label.setPalette(pal);
}

void TLabel::AdjustSize() {
    if (autoSize_ && !Described()) {
        const QFontMetrics metrics(LabelOf(*this).font());
        SetBounds(Left(), Top(), metrics.horizontalAdvance(LabelOf(*this).text()),
                  metrics.height());
    }
}

void TLabel::ReadProperty(TReader& reader, const FormProperty& property) {
    const std::string& name = property.name;
    if (name == "Caption") {
        SetCaption(reader.String(property));
    } else if (name == "AutoSize") {
        SetAutoSize(reader.Boolean(property));
    } else {
        TControl::ReadProperty(reader, property);
    }
}

} // namespace vcl
