// Push buttons, edit boxes and labels over their peers.
#include "StdCtrls.h"

#include "Dispatch.h"
#include "FormReader.h"
#include "Forms.h"
#include "WidgetSet.h"

namespace vcl {

namespace {

ws::ButtonPeer& PeerOf(const TButton& b) {
    return static_cast<ws::ButtonPeer&>(b.Peer());
}
ws::EditPeer& PeerOf(const TEdit& e) {
    return static_cast<ws::EditPeer&>(e.Peer());
}
ws::LabelPeer& PeerOf(const TLabel& l) {
    return static_cast<ws::LabelPeer&>(l.Peer());
}

} // namespace

// --- TButton ---

TButton::TButton(TComponent* Owner)
    : TWinControl(Owner, ws::MakeButtonPeer(*this, ParentPeerFor(Owner)), true) {}

void TButton::SetCaption(const std::string& caption) {
    caption_ = caption;
    ShowText(caption_);
}

void TButton::TextChanged(const std::string& text) {
    PeerOf(*this).SetText(text);
}

void TButton::SetDefault(bool value) {
    default_ = value;
    PeerOf(*this).DefaultChanged();
}

void TButton::Click() {
    if (modalResult_ != mrNone) {
        if (TForm* form = ParentForm()) {
            form->SetModalResult(modalResult_);
        }
    }
    CallEvent(OnClick, this);
}

bool TButton::KeyDown(TKey key) {
    TForm* form = ParentForm();
    switch (key) {
    case TKey::Enter:
        Click();
        return true;
    case TKey::Right:
    case TKey::Down:
        if (form != nullptr) {
            form->SelectNext(this, true);
        }
        return true;
    case TKey::Left:
    case TKey::Up:
        if (form != nullptr) {
            form->SelectNext(this, false);
        }
        return true;
    case TKey::Escape:
    case TKey::Tab:
        break;
    }
    return false;
}

bool TButton::DrawsAsDefault() const {
    if (Focused()) {
        return true;
    }
    if (!default_) {
        return false;
    }
    // The default button gives up its frame while another button has the focus: Enter presses
    // that one.
    if (const TForm* form = ParentForm()) {
        for (int i = 0; i < form->ComponentCount(); ++i) {
            const auto* other = dynamic_cast<const TButton*>(form->Components(i));
            if (other != nullptr && other != this && other->Focused()) {
                return false;
            }
        }
    }
    return true;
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
    : TWinControl(Owner, ws::MakeEditPeer(*this, ParentPeerFor(Owner)), true) {
    SetColor(clWindow);
}

std::string TEdit::Text() const {
    if (const std::string* pending = PendingText()) {
        return *pending;
    }
    return PeerOf(*this).Text();
}

void TEdit::SetText(const std::string& text) {
    ShowText(text);
}

void TEdit::TextChanged(const std::string& text) {
    // Only a new text goes to the box: setting the one it shows again would still move the caret
    // to the end and drop the player's selection, and tell a screen reader of a change.
    ws::EditPeer& edit = PeerOf(*this);
    if (edit.Text() != text) {
        edit.SetText(text);
    }
}

bool TEdit::ReadOnly() const {
    return PeerOf(*this).ReadOnly();
}
void TEdit::SetReadOnly(bool value) {
    PeerOf(*this).SetReadOnly(value);
}

void TEdit::SetAutoSize(bool value) {
    autoSize_ = value;
    AdjustSize();
}

std::string TEdit::SelText() const {
    return PeerOf(*this).SelectedText();
}
void TEdit::SelectAll() {
    PeerOf(*this).SelectAll();
}

void TEdit::ColorChanged() {
    PeerOf(*this).SetColors(Color(), Font().Color);
}

void TEdit::AdjustSize() {
    if (autoSize_ && !Described()) {
        // The line of text, the sunken frame and a pixel of air above and below.
        SetHeight(PeerOf(*this).LineHeight() + 8);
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

TLabel::TLabel(TComponent* Owner)
    : TControl(Owner, ws::MakeLabelPeer(*this, ParentPeerFor(Owner))) {
    // Shows the colours it takes from its window; a label made by its window's description shows
    // them once, with its own, at the end of it.
    SetColor(Color());
}

void TLabel::SetCaption(const std::string& caption) {
    caption_ = caption;
    ShowText(caption_);
}

void TLabel::TextChanged(const std::string& text) {
    PeerOf(*this).SetText(text);
    AdjustSize();
}

void TLabel::SetAutoSize(bool value) {
    autoSize_ = value;
    AdjustSize();
}

void TLabel::ColorChanged() {
    PeerOf(*this).SetColors(Color(), Font().Color);
}

void TLabel::AdjustSize() {
    if (autoSize_ && !Described()) {
        const ws::Extent extent = PeerOf(*this).TextExtent();
        SetBounds(Left(), Top(), extent.width, extent.height);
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
