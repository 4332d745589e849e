// Hands the window system's close requests, activations and keys to the window they concern.
#include "FormPeer.h"

#include "Accessibility.h"
#include "Forms.h"
#include "IconName.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QWindow>

namespace vcl {

namespace {

// A frame with no side narrower than nothing and some side wider.
bool IsPlausibleFrame(const QMargins& frame) {
    return frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0 &&
           !frame.isNull();
}

} // namespace

FormPeer::FormPeer(TForm& form) : QWidget(nullptr), form_(form) {
    // A screen reader is told whether the window is a frame or a dialog.
    InstallAccessibility();
    setAutoFillBackground(true);
}

void FormPeer::KeepCentred() {
    keepCentred_ = true;
    centredFor_ = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    // The player's clicks and keys go to the controls inside; they are watched on their way.
    qApp->installEventFilter(this);
}

void FormPeer::StopFollowingFrame() {
    keepCentred_ = false;
    qApp->removeEventFilter(this);
}

bool FormPeer::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress ||
        type == QEvent::NonClientAreaMouseButtonPress) {
        if (auto* widget = qobject_cast<QWidget*>(watched);
            widget != nullptr && widget->window() == this) {
            StopFollowingFrame();
        }
    }
    return false;
}

void FormPeer::FollowFrame() {
    // The window manager frames a window after it is shown, and the frame is measured afresh at
    // each change of the window's geometry. While the frame is still being put together the
    // measure can be off, even negative; the window follows each plausible measure, and each
    // move it makes brings a fresh one, so it ends centred by the true frame. The frame is
    // settled long before the player can act; after their first click or key the window stays
    // wherever it then is.
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    if (!IsPlausibleFrame(frame) || frame == centredFor_) {
        return;
    }
    centredFor_ = frame;
    form_.Framed();
}

bool FormPeer::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WinIdChange || event->type() == QEvent::IconTextChange) {
        PublishIconName(this);
    }
    if (keepCentred_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            FollowFrame();
            break;
        case QEvent::Hide:
            StopFollowingFrame();
            break;
        default:
            break;
        }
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

void FormPeer::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (form_.DialogKey(event->key())) {
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

} // namespace vcl
