// Windows: their frame, placement, activation, modal showing and keys; and the application.
#include "Forms.h"

#include "Dispatch.h"
#include "ExtCtrls.h"
#include "FormReader.h"
#include "StdCtrls.h"
#include "WidgetSet.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

namespace vcl {

TApplication* Application = nullptr;

// --- TForm ---

struct TForm::ModalLoop {
    std::unique_ptr<ws::LoopPeer> loop = ws::MakeLoopPeer();
};

namespace {

ws::FormPeer& PeerOf(const TForm& form) {
    return static_cast<ws::FormPeer&>(form.Peer());
}

} // namespace

TForm::TForm(TComponent* Owner) : TWinControl(Owner, ws::MakeFormPeer(*this), false) {
    SetVisible(false);
}

TForm::~TForm() {
    // The window's timers go after it, with its other components.
    for (TTimer* timer : timers_) {
        timer->form_ = nullptr;
    }
    if (Application != nullptr) {
        Application->FormDestroyed(this);
    }
}

void TForm::SetCaption(const std::string& caption) {
    caption_ = caption;
    PeerOf(*this).SetCaption(caption);
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    borderStyle_ = style;
    if (placed_) {
        ApplyBorder();
    }
}

void TForm::SetWindowState(TWindowState state) {
    windowState_ = state;
    if (PeerOf(*this).IsShown()) {
        PeerOf(*this).SetState(state);
    }
}

int TForm::ClientWidth() const {
    return Width();
}
int TForm::ClientHeight() const {
    return Height();
}

void TForm::SetClientWidth(int value) {
    SetWidth(value);
}
void TForm::SetClientHeight(int value) {
    SetHeight(value);
}

void TForm::SetBounds(int left, int top, int width, int height) {
    // A fixed frame holds the size it had; a new size is fixed anew.
    TWinControl::SetBounds(left, top, width, height);
    if (placed_) {
        ApplyBorder();
    }
}

void TForm::SetIcon(const TPicture& icon) {
    icon_ = icon;
    PeerOf(*this).SetIcon(icon_);
}

bool TForm::IsDialogWindow() const {
    const bool main = Application != nullptr && Application->MainForm() == this;
    return borderStyle_ == TFormBorderStyle::bsDialog && !main;
}

void TForm::ApplyBorder() {
    const bool fixed = borderStyle_ == TFormBorderStyle::bsDialog ||
                       borderStyle_ == TFormBorderStyle::bsSingle ||
                       borderStyle_ == TFormBorderStyle::bsToolWindow;
    ws::FormPeer::Frame frame = ws::FormPeer::Frame::Normal;
    if (borderStyle_ == TFormBorderStyle::bsDialog) {
        // The main window stays a normal window, which docks and switchers list; other
        // dialog-framed windows are dialogs of it, with no entry of their own.
        frame = IsDialogWindow() ? ws::FormPeer::Frame::Dialog : ws::FormPeer::Frame::FixedMain;
    } else if (borderStyle_ == TFormBorderStyle::bsNone) {
        frame = ws::FormPeer::Frame::None;
    }
    PeerOf(*this).SetFrame(frame, fixed);
}

void TForm::PlaceForFirstShowing() {
    if (placed_) {
        return;
    }
    placed_ = true;
    ApplyBorder();
    if (position_ != TPosition::poScreenCenter) {
        return;
    }
    PeerOf(*this).CentreOnScreen();
}

void TForm::Show() {
    PlaceForFirstShowing();
    TForm* main = Application != nullptr ? Application->MainForm() : nullptr;
    TWinControl::SetVisible(true);
    PeerOf(*this).Show(windowState_, main != nullptr && main != this ? &PeerOf(*main) : nullptr);
    if (windowState_ == TWindowState::wsMinimized) {
        return;
    }
    // Without a window manager, showing alone does not make a window active.
    PeerOf(*this).Raise();
    PeerOf(*this).Activate();
}

void TForm::Hide() {
    SetVisible(false);
}

void TForm::SetVisible(bool value) {
    TWinControl::SetVisible(value);
    ws::FormPeer& peer = PeerOf(*this);
    if (value && !peer.IsShown()) {
        Show();
    } else if (!value && peer.IsShown()) {
        peer.Hide();
    }
    // A hidden window is no longer the one the player is in: whichever window becomes active
    // next has a fresh activation.
    if (!value && Application != nullptr && Application->FocusedForm() == this) {
        Application->SetFocusedForm(nullptr);
    }
}

void TForm::Close() {
    if (Modal()) {
        SetModalResult(mrCancel);
    } else if (Application != nullptr && Application->MainForm() == this) {
        Application->Terminate();
    } else {
        Hide();
    }
}

void TForm::SetModalResult(int value) {
    modalResult_ = value;
    if (modalLoop_ != nullptr && value != mrNone) {
        modalLoop_->loop->Quit();
    }
}

int TForm::ShowModal() {
    if (PeerOf(*this).IsShown() || Modal()) {
        throw Exception("Cannot make a visible window modal");
    }
    TForm* saved = Application != nullptr ? Application->FocusedForm() : nullptr;
    ModalLoop modal;
    modalLoop_ = &modal;
    modalResult_ = mrNone;
    // Whatever happens inside, the window ends hidden and the saved form is focused again.
    struct Restore {
        TForm& form;
        TForm* saved;
        ~Restore() {
            ws::FormPeer& peer = PeerOf(form);
            form.modalLoop_ = nullptr;
            peer.Hide();
            peer.SetModal(false);
            form.TWinControl::SetVisible(false);
            if (Application != nullptr) {
                std::erase(Application->modalForms_, &form);
                Application->SetFocusedForm(saved != nullptr && saved->Visible() ? saved : nullptr);
            }
            // Toolkits do not all hand the activation back by themselves after a modal window.
            if (saved != nullptr && PeerOf(*saved).IsShown()) {
                PeerOf(*saved).Activate();
            }
        }
    } restore{*this, saved};

    if (Application != nullptr) {
        Application->modalForms_.push_back(this);
    }
    PeerOf(*this).SetModal(true);
    Show();
    while (modalResult_ == mrNone && Application != nullptr && !Application->Terminated()) {
        modal.loop->Run();
    }
    if (modalResult_ == mrNone) {
        modalResult_ = mrCancel;
    }
    return modalResult_;
}

void TForm::Activated() {
    if (Application == nullptr || Application->FocusedForm() == this) {
        return;
    }
    // The window system's word that a window is active can come late on a loaded machine: for
    // a window the program has hidden since, or for one that a modal window has covered since.
    // The player is in neither, so neither takes the focused form from the window the player
    // is in, and no OnActivate runs for it.
    if (!Visible() ||
        (!Application->modalForms_.empty() && Application->modalForms_.back() != this)) {
        return;
    }
    Application->SetFocusedForm(this);
    CallEvent(OnActivate, this);
}

bool TForm::KeyPressed(TWinControl* focused, TKey key, TShiftState shift, bool repeat) {
    // With Control, Alt or Meta a key belongs to the desktop or to the control.
    if (shift.control || shift.alt || shift.meta) {
        return false;
    }
    if (key == TKey::Tab) {
        SelectNext(focused, !shift.shift);
        return true;
    }
    // Enter and the arrows belong to a focused button first; Escape goes on to the window.
    if (auto* button = dynamic_cast<TButton*>(focused); button != nullptr && key != TKey::Escape) {
        // Enter held down presses the button once; its repeats go nowhere, not on to the window,
        // which would press its default button.
        if (key == TKey::Enter && repeat) {
            return true;
        }
        if (button->KeyDown(key)) {
            return true;
        }
    }
    if ((key == TKey::Enter || key == TKey::Escape) && !shift.shift) {
        return DialogKey(key);
    }
    return false;
}

bool TForm::DialogKey(TKey key) {
    if (key != TKey::Enter && key != TKey::Escape) {
        return false;
    }
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* button = dynamic_cast<TButton*>(Components(i));
        if (button != nullptr && (key == TKey::Enter ? button->Default() : button->Cancel()) &&
            button->Visible() && button->Enabled()) {
            button->Click();
            return true;
        }
    }
    return false;
}

std::vector<TWinControl*> TForm::TabOrderList() const {
    std::vector<TWinControl*> order;
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* control = dynamic_cast<TWinControl*>(Components(i));
        if (control != nullptr && control->TabStop()) {
            order.push_back(control);
        }
    }
    std::stable_sort(order.begin(), order.end(), [](const TWinControl* a, const TWinControl* b) {
        return a->TabOrder() < b->TabOrder();
    });
    return order;
}

void TForm::SelectNext(TWinControl* from, bool forward) {
    const std::vector<TWinControl*> order = TabOrderList();
    if (order.empty()) {
        return;
    }
    const size_t count = order.size();
    const auto at = std::find(order.begin(), order.end(), from);
    size_t index =
        at != order.end() ? static_cast<size_t>(at - order.begin()) : (forward ? count - 1 : 0);
    for (size_t step = 0; step < count; ++step) {
        index = forward ? (index + 1) % count : (index + count - 1) % count;
        if (order[index]->CanFocus()) {
            order[index]->SetFocusByKeyboard();
            return;
        }
    }
}

void TForm::ShownOnScreen(bool onScreen) {
    // A copy: a timer's handler, run while it catches up, may destroy timers.
    const std::vector<TTimer*> timers = timers_;
    for (TTimer* timer : timers) {
        if (std::find(timers_.begin(), timers_.end(), timer) == timers_.end()) {
            continue;
        }
        if (onScreen) {
            timer->Wake();
        } else {
            timer->Sleep();
        }
    }
}

void TForm::Loaded() {
    TWinControl::Loaded();
    // The first control in the tab order has the focus when the window first becomes active.
    std::vector<ws::ControlPeer*> peers;
    for (TWinControl* control : TabOrderList()) {
        peers.push_back(&control->Peer());
    }
    PeerOf(*this).SetTabOrder(peers);
}

void TForm::ColorChanged() {
    // The window's background, and the colour its own texts would take.
    PeerOf(*this).SetColors(Color(), Font().Color);
}

void TForm::ReadProperty(TReader& reader, const FormProperty& property) {
    const std::string& name = property.name;
    if (name == "Caption") {
        SetCaption(reader.String(property));
    } else if (name == "BorderStyle") {
        SetBorderStyle(reader.Enum<TFormBorderStyle>(
            property, {{"bsNone", TFormBorderStyle::bsNone},
                       {"bsSingle", TFormBorderStyle::bsSingle},
                       {"bsSizeable", TFormBorderStyle::bsSizeable},
                       {"bsDialog", TFormBorderStyle::bsDialog},
                       {"bsToolWindow", TFormBorderStyle::bsToolWindow},
                       {"bsSizeToolWin", TFormBorderStyle::bsSizeToolWin}}));
    } else if (name == "Position") {
        SetPosition(
            reader.Enum<TPosition>(property, {{"poDesigned", TPosition::poDesigned},
                                              {"poDefault", TPosition::poDefault},
                                              {"poScreenCenter", TPosition::poScreenCenter}}));
    } else if (name == "ClientWidth") {
        SetClientWidth(reader.Integer(property, 0, kHighestCoordinate));
    } else if (name == "ClientHeight") {
        SetClientHeight(reader.Integer(property, 0, kHighestCoordinate));
    } else if (name == "OldCreateOrder") {
        // OnCreate always runs once the window is built, so the value is checked and no more.
        reader.Boolean(property);
    } else if (name == "PixelsPerInch" || name == "TextHeight") {
        // The design's 96 pixels per inch; the toolkit scales whole windows for denser screens.
        if (reader.Integer(property) <= 0) {
            reader.Fail(property, name + " must be positive");
        }
    } else if (name == "Icon.File") {
        SetIcon(reader.Picture(property));
    } else if (name == "OnCreate") {
        OnCreate = reader.Handler(property);
    } else if (name == "OnActivate") {
        OnActivate = reader.Handler(property);
    } else if (name == "Visible") {
        reader.Fail(property, "a window is shown by the program, not by its description");
    } else {
        TWinControl::ReadProperty(reader, property);
    }
}

// --- TApplication ---

std::string TitleFromPath(std::string_view executablePath) {
    const size_t slash = executablePath.find_last_of(ws::PathSeparators());
    std::string_view name =
        slash == std::string_view::npos ? executablePath : executablePath.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    if (name.empty()) {
        return {};
    }
    // The first character stays as it is, however many bytes it takes.
    size_t first = 1;
    while (first < name.size() && (static_cast<unsigned char>(name[first]) & 0xc0) == 0x80) {
        ++first;
    }
    return std::string(name.substr(0, first)) + ws::LowerCase(name.substr(first));
}

TApplication::TApplication(const std::string& executablePath)
    : TComponent(nullptr), ShowRequest(ws::LaunchShowRequest()),
      title_(TitleFromPath(executablePath)) {
    Application = this;
    ws::SetApplicationTitle(title_);
}

void TApplication::SetIcon(const TPicture& icon) {
    icon_ = icon;
    ws::SetApplicationIcon(icon_);
}

TApplication::~TApplication() {
    DestroyForms();
    if (Application == this) {
        Application = nullptr;
    }
}

void TApplication::DestroyForms() {
    DestroyComponents();
    forms_.clear();
}

void TApplication::FormDestroyed(TForm* form) {
    std::erase(forms_, form);
    if (focusedForm_ == form) {
        focusedForm_ = nullptr;
    }
    if (mainForm_ == form) {
        mainForm_ = nullptr;
    }
}

void TApplication::Run() {
    if (mainForm_ == nullptr || terminated_) {
        return;
    }
    if (ShowRequest == TWindowState::wsMaximized) {
        mainForm_->SetWindowState(TWindowState::wsMaximized);
    } else if (ShowRequest == TWindowState::wsMinimized) {
        mainForm_->SetWindowState(TWindowState::wsMinimized);
    }
    mainForm_->Show();
    if (!terminated_) {
        ws::MakeLoopPeer()->Run();
    }
}

void TApplication::Terminate() {
    terminated_ = true;
    // Ends the application's loop and every modal loop and box running inside it.
    ws::QuitAllLoops();
}

void TApplication::HandleException(TObject* sender, const std::exception& error) {
    if (OnException) {
        try {
            OnException(sender, error);
            return;
        } catch (const std::exception& inner) {
            ShowMessageBox(inner.what());
            return;
        } catch (...) {
            // Falls through to the box: the first error is still reported.
        }
    }
    const std::string message = error.what();
    if (reportingError_) {
        // A box is up already; this one follows it, once, instead of piling boxes on boxes.
        if (std::find(pendingErrors_.begin(), pendingErrors_.end(), message) ==
            pendingErrors_.end()) {
            pendingErrors_.push_back(message);
        }
        return;
    }
    reportingError_ = true;
    ShowMessageBox(message);
    while (!pendingErrors_.empty() && !terminated_) {
        const std::string next = pendingErrors_.front();
        pendingErrors_.erase(pendingErrors_.begin());
        ShowMessageBox(next);
    }
    pendingErrors_.clear();
    reportingError_ = false;
}

void TApplication::ShowMessageBox(const std::string& message) {
    const std::string line = title_ + ": " + message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    if (terminated_) {
        return;
    }
    ws::FormPeer* owner = focusedForm_ != nullptr && PeerOf(*focusedForm_).IsShown()
                              ? &PeerOf(*focusedForm_)
                              : nullptr;
    ws::MakeMessageBox(title_, message, owner)->Run();
}

} // namespace vcl
