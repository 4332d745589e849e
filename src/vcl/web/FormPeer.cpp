// A window on the page: its frame and placement, and the page's word handed to its form.
#include "FormPeer.h"

#include "Forms.h"

#include <algorithm>

namespace vcl::web {

namespace {

std::vector<FormPeer*>& Forms() {
    static std::vector<FormPeer*> forms;
    return forms;
}

} // namespace

FormPeer::FormPeer(TForm& form) : Peer(form, 0), form_(form) {
    page::MakeForm(id_);
    Forms().push_back(this);
}

FormPeer::~FormPeer() {
    // The form is gone already, its timers with it: the window leaves without a word to it.
    std::erase(Forms(), this);
}

const std::vector<FormPeer*>& FormPeer::All() {
    return Forms();
}

ws::Rect FormPeer::Bounds() const {
    // The window's width and height are its client area's; its place is the frame's.
    ws::Rect bounds = bounds_;
    page::WindowPlace(id_, bounds.left, bounds.top);
    return bounds;
}

bool FormPeer::CanFocus() const {
    return IsShown();
}

bool FormPeer::Focused() const {
    return page::IsActive(id_);
}

void FormPeer::SetFocus(bool) {
    Activate();
}

void FormPeer::SetCaption(const std::string& caption) {
    page::SetCaption(id_, caption);
}

void FormPeer::SetFrame(Frame frame, bool) {
    // A page has no minimising, maximising or resizing of its windows: every frame is a title
    // bar with a close box, or nothing.
    switch (frame) {
    case Frame::Normal:
        page::SetFrame(id_, "normal", true);
        break;
    case Frame::FixedMain:
        page::SetFrame(id_, "fixed", true);
        break;
    case Frame::Dialog:
        page::SetFrame(id_, "dialog", false);
        break;
    case Frame::None:
        page::SetFrame(id_, "none", false);
        break;
    }
}

void FormPeer::CentreOnScreen() {
    page::Centre(id_);
}

void FormPeer::Show(TWindowState, ws::FormPeer*) {
    // Told before the window comes into sight: a screen reader reads it as it opens.
    TellDescription();
    // A window on a page is never minimised or maximised: it is shown as it is.
    page::Show(id_);
    OnScreen(!page::PageHidden());
}

void FormPeer::Hide() {
    page::Hide(id_);
    OnScreen(false);
}

bool FormPeer::IsShown() const {
    return page::IsShown(id_);
}

bool FormPeer::IsOnScreen() const {
    return IsShown() && !page::PageHidden();
}

void FormPeer::Raise() {
    page::Raise(id_);
}

void FormPeer::Activate() {
    page::Activate(id_);
}

void FormPeer::SetModal(bool modal) {
    page::SetModal(id_, modal);
}

void FormPeer::SetTabOrder(const std::vector<ws::ControlPeer*>& order) {
    std::vector<int> ids;
    for (ws::ControlPeer* peer : order) {
        if (auto* element = dynamic_cast<Element*>(peer); element != nullptr) {
            ids.push_back(element->Id());
        }
    }
    page::SetTabOrder(id_, ids);
}

TWinControl* FormPeer::FocusedControl() const {
    Element* element = Element::Of(page::FocusedIn(id_));
    return element != nullptr && element != this ? dynamic_cast<TWinControl*>(&element->Control())
                                                 : nullptr;
}

void FormPeer::SetAccessibleDescription(const std::string& description) {
    Peer::SetAccessibleDescription(description);
    if (IsShown()) {
        TellDescription();
    }
}

void FormPeer::LabelChanged() {
    if (IsShown()) {
        TellDescription();
    }
}

void FormPeer::TellDescription() {
    page::SetDescription(id_, form_.SpokenDescription());
}

void FormPeer::CloseRequested() {
    form_.Close();
}

void FormPeer::Activated() {
    if (IsShown()) {
        form_.Activated();
    }
}

void FormPeer::PageInSight(bool inSight) {
    if (IsShown()) {
        OnScreen(inSight);
    }
}

void FormPeer::OnScreen(bool onScreen) {
    if (onScreen == onScreen_) {
        return;
    }
    onScreen_ = onScreen;
    form_.ShownOnScreen(onScreen);
}

} // namespace vcl::web

std::unique_ptr<vcl::ws::FormPeer> vcl::ws::MakeFormPeer(TForm& form) {
    return std::make_unique<web::FormPeer>(form);
}
