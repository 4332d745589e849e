// Windows: their frame, placement, activation, modal showing and keys; and the application.
#include "Forms.h"

#include "Dispatch.h"
#include "FormReader.h"
#include "StdCtrls.h"
#include "qt/Centring.h"
#include "qt/FormPeer.h"
#include "qt/Loops.h"
#include "qt/Mapping.h"
#include "qt/PictureData.h"

#include <QApplication>
#include <QEventLoop>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QWindow>
#include <algorithm>
#include <iostream>

namespace vcl {

TApplication* Application = nullptr;

// --- TForm ---

struct TForm::ModalLoop {
    QEventLoop loop;
};

TForm::TForm(TComponent* Owner) : TWinControl(Owner, HandleOf(new FormPeer(*this)), false) {
    SetVisible(false);
    // A click on the window between its controls, or on a picture, leaves the focus where it is.
    WidgetOf(*this)->setFocusPolicy(Qt::NoFocus);
    // Desktops label an iconified window by its icon text: the program's title, as in its
    // window class.
    if (Application != nullptr) {
        WidgetOf(*this)->setWindowIconText(QString::fromStdString(Application->Title()));
    }
}

TForm::~TForm() {
    if (Application != nullptr) {
        Application->FormDestroyed(this);
    }
}

void TForm::SetCaption(const std::string& caption) {
    caption_ = caption;
    WidgetOf(*this)->setWindowTitle(QString::fromStdString(caption));
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    borderStyle_ = style;
    if (placed_) {
        ApplyBorder();
    }
}

namespace {

void ShowInState(QWidget* w, TWindowState state) {
    switch (state) {
    case TWindowState::wsNormal:
        w->showNormal();
        break;
    case TWindowState::wsMinimized:
        w->showMinimized();
        break;
    case TWindowState::wsMaximized:
        w->showMaximized();
        break;
    }
}

} // namespace

void TForm::SetWindowState(TWindowState state) {
    windowState_ = state;
    QWidget* w = WidgetOf(*this);
    if (w->isVisible()) {
        ShowInState(w, state);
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
    QWidget* w = WidgetOf(*this);
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    TWinControl::SetBounds(left, top, width, height);
    if (placed_) {
        ApplyBorder();
    }
}

void TForm::SetIcon(const TPicture& icon) {
    icon_ = icon;
    WidgetOf(*this)->setWindowIcon(QIcon(QPixmap::fromImage(ImageOf(icon_))));
}

bool TForm::IsDialogWindow() const {
    const bool main = Application != nullptr && Application->MainForm() == this;
    return borderStyle_ == TFormBorderStyle::bsDialog && !main;
}

void TForm::ApplyBorder() {
    QWidget* w = WidgetOf(*this);
    const bool fixed = borderStyle_ == TFormBorderStyle::bsDialog ||
                       borderStyle_ == TFormBorderStyle::bsSingle ||
                       borderStyle_ == TFormBorderStyle::bsToolWindow;
    Qt::WindowFlags flags;
    if (borderStyle_ == TFormBorderStyle::bsDialog) {
        // The main window stays a normal window, which docks and switchers list; other
        // dialog-framed windows are dialogs of it, with no entry of their own.
        flags = (IsDialogWindow() ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    } else if (borderStyle_ == TFormBorderStyle::bsNone) {
        flags = Qt::Window | Qt::FramelessWindowHint;
    } else {
        flags = Qt::Window;
    }
    const bool visible = w->isVisible();
    if (w->windowFlags() != flags) {
        w->setWindowFlags(flags);
    }
    if (fixed) {
        w->setFixedSize(w->size());
    } else {
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (visible && !w->isVisible()) {
        w->show();
    }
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
    CentreOnScreen(WidgetOf(*this));
}

void TForm::Show() {
    QWidget* w = WidgetOf(*this);
    PlaceForFirstShowing();
    TForm* main = Application != nullptr ? Application->MainForm() : nullptr;
    if (main != nullptr && main != this) {
        w->winId();
        if (QWidget* mainWidget = WidgetOf(*main); mainWidget->windowHandle() != nullptr) {
            w->windowHandle()->setTransientParent(mainWidget->windowHandle());
        }
    }
    TWinControl::SetVisible(true);
    ShowInState(w, windowState_);
    if (windowState_ == TWindowState::wsMinimized) {
        return;
    }
    // Without a window manager, showing alone does not make a window active.
    w->raise();
    w->activateWindow();
}

void TForm::Hide() {
    SetVisible(false);
}

void TForm::SetVisible(bool value) {
    TWinControl::SetVisible(value);
    QWidget* w = WidgetOf(*this);
    if (value && !w->isVisible()) {
        Show();
    } else if (!value && w->isVisible()) {
        w->hide();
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
        modalLoop_->loop.quit();
    }
}

int TForm::ShowModal() {
    QWidget* w = WidgetOf(*this);
    if (w->isVisible() || Modal()) {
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
            QWidget* widget = WidgetOf(form);
            form.modalLoop_ = nullptr;
            widget->hide();
            widget->setWindowModality(Qt::NonModal);
            form.TWinControl::SetVisible(false);
            if (Application != nullptr) {
                std::erase(Application->modalForms_, &form);
                Application->SetFocusedForm(saved != nullptr && saved->Visible() ? saved : nullptr);
            }
            // Qt does not hand the activation back by itself after an application-modal window.
            if (saved != nullptr && WidgetOf(*saved)->isVisible()) {
                WidgetOf(*saved)->activateWindow();
            }
        }
    } restore{*this, saved};

    if (Application != nullptr) {
        Application->modalForms_.push_back(this);
    }
    w->setWindowModality(Qt::ApplicationModal);
    Show();
    while (modalResult_ == mrNone && Application != nullptr && !Application->Terminated()) {
        Loops::Run(modal.loop);
    }
    if (modalResult_ == mrNone) {
        modalResult_ = mrCancel;
    }
    return modalResult_;
}

TWinControl* TForm::ActiveControl() const {
    return dynamic_cast<TWinControl*>(ControlOf(WidgetOf(*this)->focusWidget()));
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

bool TForm::DialogKey(int key) {
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool escape = key == Qt::Key_Escape;
    if (!enter && !escape) {
        return false;
    }
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* button = dynamic_cast<TButton*>(Components(i));
        if (button != nullptr && (enter ? button->Default() : button->Cancel()) &&
            WidgetOf(*button)->isVisible() && WidgetOf(*button)->isEnabled()) {
            button->Click();
            return true;
        }
    }
    return false;
}

void TForm::ArrangeTabOrder() {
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
    for (size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(WidgetOf(*order[i - 1]), WidgetOf(*order[i]));
    }
    // The first control in the tab order has the focus when the window first becomes active.
    if (!order.empty()) {
        WidgetOf(*order.front())->setFocus(Qt::TabFocusReason);
    }
}

void TForm::Loaded() {
    TWinControl::Loaded();
    ArrangeTabOrder();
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
        // The design's 96 pixels per inch; Qt scales whole windows for denser screens.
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
    const size_t slash = executablePath.find_last_of('/');
    std::string_view name =
        slash == std::string_view::npos ? executablePath : executablePath.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    QString title = QString::fromUtf8(name.data(), static_cast<int>(name.size()));
    if (title.isEmpty()) {
        return {};
    }
    // The first character stays as it is, even where it takes two UTF-16 units.
    const int first = title.at(0).isHighSurrogate() && title.size() > 1 ? 2 : 1;
    return (title.left(first) + title.mid(first).toLower()).toStdString();
}

TApplication::TApplication(const std::string& executablePath)
    : TComponent(nullptr), title_(TitleFromPath(executablePath)) {
    Application = this;
    // The window class docks and switchers name the program by; no display name, which Qt
    // would append to every window's caption.
    QCoreApplication::setApplicationName(QString::fromStdString(title_));
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

void TApplication::SetIcon(const TPicture& icon) {
    icon_ = icon;
    QGuiApplication::setWindowIcon(icon_.Empty() ? QIcon()
                                                 : QIcon(QPixmap::fromImage(ImageOf(icon_))));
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
        QEventLoop loop;
        Loops::Run(loop);
    }
}

void TApplication::Terminate() {
    terminated_ = true;
    // Ends the application's loop and every modal loop and box running inside it.
    Loops::QuitAll();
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
    std::cerr << title_ << ": " << message << '\n';
    if (terminated_) {
        return;
    }
    QWidget* parent = focusedForm_ != nullptr && WidgetOf(*focusedForm_)->isVisible()
                          ? WidgetOf(*focusedForm_)
                          : nullptr;
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(title_),
                    QString::fromStdString(message), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    box.show();
    Loops::Run(loop);
}

} // namespace vcl
