// Place, size, visibility, font, colour and focus of controls, kept by their peers.
#include "Controls.h"

#include "FormReader.h"
#include "Forms.h"
#include "WidgetSet.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace vcl {

// Passes a control's place, state and focus on to its peer, but holds back font, colour and text
// while the control is being described. During that time SetFont, SetColor and ShowText only note
// the change in pending_; Loaded then hands over font, colours and text in that order and fits the
// size last. At other times the same setters act at once. ReadProperty turns the properties of the
// form text into calls of these setters.
TControl::TControl(TComponent* Owner, std::unique_ptr<ws::ControlPeer> peer)
    : TComponent(Owner), peer_(std::move(peer)), parent_(dynamic_cast<TWinControl*>(Owner)),
      // A window takes what its own description sets at once: its controls are made after it
      // is read and take its font from it.
      described_(parent_ != nullptr && parent_->Loading()) {
    if (parent_ != nullptr) {
        font_ = parent_->Font();
        color_ = parent_->Color();
    }
}

// Gives null for a null owner as well as for one that is not a TWinControl.
ws::ControlPeer* TControl::ParentPeerFor(TComponent* owner) {
    auto* parent = dynamic_cast<TWinControl*>(owner);
    return parent != nullptr ? &parent->Peer() : nullptr;
}

// TComponent's destructor would delete them too, but it runs only after this class's members,
// peer_ among them, are gone.
TControl::~TControl() {
    // Owned controls sit on this control's peer: they go first, with their own peers.
    DestroyComponents();
}

int TControl::Left() const {
    return peer_->Bounds().left;
}
int TControl::Top() const {
    return peer_->Bounds().top;
}
int TControl::Width() const {
    return peer_->Bounds().width;
}
int TControl::Height() const {
    return peer_->Bounds().height;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // A negative width or height becomes 0; left and top may be negative.
    peer_->SetBounds({left, top, std::max(0, width), std::max(0, height)});
}

void TControl::SetVisible(bool value) {
    visible_ = value;
    // Controls on a window follow it; a window itself is shown through its own calls.
    if (parent_ != nullptr) {
        peer_->SetVisible(value);
    }
}

bool TControl::Enabled() const {
    return peer_->Enabled();
}
void TControl::SetEnabled(bool value) {
    peer_->SetEnabled(value);
}

bool TControl::Described() const {
    // True from construction under a loading parent until Loaded, and whenever a control with a
    // parent is itself loading. A window without a parent never waits.
    return described_ || (Loading() && parent_ != nullptr);
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    if (Described()) {
        // A flag is enough, as font_ already holds the value: of several fonts set while waiting,
        // only the last reaches the peer.
        pending_.font = true;
        return;
    }
    ApplyFont();
    ColorChanged();
    AdjustSize();
}

void TControl::ApplyFont() {
    peer_->SetFont(font_);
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

// Null means that no text waits; a waiting empty text still gives a pointer. Do not keep it past
// Loaded, which clears pending_.
const std::string* TControl::PendingText() const {
    return pending_.text ? &*pending_.text : nullptr;
}

void TControl::Loaded() {
    // Emptied before anything is applied, so a second call does not hand the same changes over
    // again.
    const Pending pending = std::exchange(pending_, {});
    if (pending.font) {
        ApplyFont();
    }
    // A new font refreshes the colours too, as in SetFont; one call serves both.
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

// Climbs to the topmost control, and gives null if that is not a TForm.
TForm* TControl::ParentForm() const {
    const TControl* control = this;
    while (control->parent_ != nullptr) {
        control = control->parent_;
    }
    return dynamic_cast<TForm*>(const_cast<TControl*>(control));
}

std::string TControl::AccessibleName() const {
    return peer_->AccessibleName();
}

void TControl::SetAccessibleName(const std::string& value) {
    peer_->SetAccessibleName(value);
}

std::string TControl::AccessibleDescription() const {
    return peer_->AccessibleDescription();
}

void TControl::SetAccessibleDescription(const std::string& value) {
    peer_->SetAccessibleDescription(value);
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
        // Copies the parent's font as it is now, replacing any font parts read earlier. False
        // changes nothing.
        if (reader.Boolean(property) && parent_ != nullptr) {
            SetFont(parent_->Font());
        }
    } else if (name.starts_with("Font.")) {
        // Starts from the current font, so that each "Font." property changes its own part and
        // keeps those set before.
        TFont font = font_;
        reader.FontProperty(font, property);
        SetFont(font);
    } else {
        TComponent::ReadProperty(reader, property);
    }
}

TWinControl::TWinControl(TComponent* Owner, std::unique_ptr<ws::ControlPeer> peer, bool tabStop)
    : TControl(Owner, std::move(peer)), tabStop_(tabStop) {
    // The initialiser sets only the member; this call tells the peer.
    SetTabStop(tabStop);
}

void TWinControl::SetTabStop(bool value) {
    tabStop_ = value;
    Peer().SetTabStop(value);
}

bool TWinControl::CanFocus() const {
    return Peer().CanFocus();
}

bool TWinControl::Focused() const {
    return Peer().Focused();
}

void TWinControl::SetFocus() {
    // The flag tells the peer whether focus arrives by keyboard.
    Peer().SetFocus(false);
}

void TWinControl::SetFocusByKeyboard() {
    Peer().SetFocus(true);
}

void TWinControl::ReadProperty(TReader& reader, const FormProperty& property) {
    if (property.name == "TabOrder") {
        SetTabOrder(reader.Integer(property));
    } else if (property.name == "TabStop") {
        SetTabStop(reader.Boolean(property));
    } else {
        // Names not handled here go to TControl and, if unknown there too, to TComponent, which
        // reports them to the reader.
        TControl::ReadProperty(reader, property);
    }
}

} // namespace vcl
