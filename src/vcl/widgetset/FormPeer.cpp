// Hands the window system's close requests, activations and keys to the window they concern.
#include "FormPeer.h"

#include "../Forms.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QWindow>

namespace vcl {

FormPeer::FormPeer(TForm& form) : QWidget(nullptr), form_(form) {
    setAutoFillBackground(true);
}

bool FormPeer::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // The frame is known once the window manager has framed and mapped the window, which is
    // before its first paint.
    const auto type = event->type();
    if (awaitingFrame_ &&
        (type == QEvent::Move || type == QEvent::Paint || type == QEvent::WindowActivate) &&
        windowHandle() != nullptr && !windowHandle()->frameMargins().isNull()) {
        awaitingFrame_ = false;
        form_.Framed();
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
