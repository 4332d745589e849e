// A window on Qt: its frame and placement, and the window system's word handed to its form.
#include "FormPeer.h"

#include "Accessibility.h"
#include "Centring.h"
#include "Forms.h"
#include "IconName.h"
#include "Pictures.h"

#include <QCloseEvent>
#include <QIcon>
#include <QPixmap>
#include <QWindow>
#include <memory>

namespace vcl::qt {

namespace {

void ShowInState(QWidget* window, TWindowState state) {
    switch (state) {
    case TWindowState::wsNormal:
        window->showNormal();
        break;
    case TWindowState::wsMinimized:
        window->showMinimized();
        break;
    case TWindowState::wsMaximized:
        window->showMaximized();
        break;
    }
}

void ClearSizeLimits(QWidget* window) {
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// A fixed frame with only the close box in its title bar.
constexpr Qt::WindowFlags kFixedFrame = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

Qt::WindowFlags FlagsFor(ws::FormPeer::Frame frame) {
    switch (frame) {
    case ws::FormPeer::Frame::Normal:
        break;
    case ws::FormPeer::Frame::FixedMain:
        return Qt::Window | kFixedFrame;
    case ws::FormPeer::Frame::Dialog:
        return Qt::Dialog | kFixedFrame;
    case ws::FormPeer::Frame::None:
        return Qt::Window | Qt::FramelessWindowHint;
    }
    return Qt::Window;
}

} // namespace

FormPeer::FormPeer(TForm& form) : Peer(form, nullptr), form_(form) {
    // A screen reader is told whether the window is a frame or a dialog.
    InstallAccessibility();
    setAutoFillBackground(true);
    // A click on the window between its controls, or on a picture, leaves the focus where it is.
    setFocusPolicy(Qt::NoFocus);
    // Desktops label an iconified window by its icon text: the program's title, as in its
    // window class.
    if (Application != nullptr) {
        setWindowIconText(QString::fromStdString(Application->Title()));
    }
}

void FormPeer::SetBounds(const ws::Rect& bounds) {
    // A fixed frame holds the size it had; a new size is fixed anew by SetFrame.
    ClearSizeLimits(this);
    Peer::SetBounds(bounds);
}

void FormPeer::SetTabStop(bool) {
    // The window itself never takes the focus, whatever its description says.
}

void FormPeer::SetCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void FormPeer::SetFrame(Frame frame, bool fixedSize) {
    const Qt::WindowFlags flags = FlagsFor(frame);
    const bool visible = isVisible();
    if (windowFlags() != flags) {
        setWindowFlags(flags);
    }
    if (fixedSize) {
        setFixedSize(size());
    } else {
        ClearSizeLimits(this);
    }
    // New flags hide a shown window; the player must not see it vanish.
    if (visible && !isVisible()) {
        show();
    }
}

void FormPeer::SetIcon(const TPicture& icon) {
    setWindowIcon(QIcon(QPixmap::fromImage(ImageOf(icon))));
}

void FormPeer::CentreOnScreen() {
    qt::CentreOnScreen(this);
}

void FormPeer::Show(TWindowState state, ws::FormPeer* owner) {
    if (owner != nullptr) {
        // The window manager keeps a dialog above its owner and off the task bar.
        winId();
        if (QWidget* ownerWidget = WidgetOf(*owner); ownerWidget->windowHandle() != nullptr) {
            windowHandle()->setTransientParent(ownerWidget->windowHandle());
        }
    }
    ShowInState(this, state);
}

void FormPeer::SetState(TWindowState state) {
    ShowInState(this, state);
}

void FormPeer::Hide() {
    hide();
}

bool FormPeer::IsShown() const {
    return isVisible();
}

bool FormPeer::IsOnScreen() const {
    return isVisible() && !isMinimized();
}

void FormPeer::Raise() {
    raise();
}

void FormPeer::Activate() {
    activateWindow();
}

void FormPeer::SetModal(bool modal) {
    setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
}

void FormPeer::SetTabOrder(const std::vector<ws::ControlPeer*>& order) {
    for (size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(WidgetOf(*order[i - 1]), WidgetOf(*order[i]));
    }
    if (!order.empty()) {
        WidgetOf(*order.front())->setFocus(Qt::TabFocusReason);
    }
}

TWinControl* FormPeer::FocusedControl() const {
    return dynamic_cast<TWinControl*>(ControlOf(focusWidget()));
}

bool FormPeer::event(QEvent* event) {
    // Before the widget itself sees it, so that the form's timers have made up their ticks
    // before anything of the window is painted again.
    if (event->type() == QEvent::Show) {
        form_.ShownOnScreen(true);
    } else if (event->type() == QEvent::Hide) {
        form_.ShownOnScreen(false);
    }
    const bool handled = Peer::event(event);
    if (event->type() == QEvent::WinIdChange || event->type() == QEvent::IconTextChange) {
        PublishIconName(this);
    }
    // A minimised window is not the focused form, whatever the platform says; it becomes it
    // when it is restored while active.
    if ((event->type() == QEvent::WindowActivate ||
         (event->type() == QEvent::WindowStateChange && isActiveWindow())) &&
        !isMinimized()) {
        form_.Activated();
    }
    return handled;
}

void FormPeer::closeEvent(QCloseEvent* event) {
    // The window decides for itself what closing means: it hides or ends the run.
    event->ignore();
    form_.Close();
}

} // namespace vcl::qt

namespace vcl {

std::unique_ptr<ws::FormPeer> ws::MakeFormPeer(TForm& form) {
    return std::make_unique<qt::FormPeer>(form);
}

} // namespace vcl
