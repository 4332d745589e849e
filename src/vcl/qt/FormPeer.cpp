// Hands the window system's close requests, activations and keys to the window they concern.
#include "FormPeer.h"

#include "Accessibility.h"
#include "Forms.h"
#include "IconName.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace vcl {

FormPeer::FormPeer(TForm& form) : QWidget(nullptr), form_(form) {
    // A screen reader is told whether the window is a frame or a dialog.
    InstallAccessibility();
    setAutoFillBackground(true);
}

bool FormPeer::event(QEvent* event) {
    const bool handled = QWidget::event(event);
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
