// A QPushButton that behaves and looks like a button of the classic desktop.
#include "ButtonPeer.h"

#include "Mapping.h"
#include "StdCtrls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyleOptionButton>

namespace vcl {

ButtonPeer::ButtonPeer(TButton& button, QWidget* parent) : QPushButton(parent), button_(button) {
    // Qt's own default-button logic belongs to QDialog; the window handles Enter itself.
    setAutoDefault(false);
    setDefault(false);
}

QList<ButtonPeer*> ButtonPeer::PeersOf(QWidget* window) {
    // The peer carries no meta-object of its own, so Qt's typed search cannot tell it from any
    // other push button: ask C++ instead.
    QList<ButtonPeer*> peers;
    for (auto* button : window->findChildren<QPushButton*>()) {
        if (auto* peer = dynamic_cast<ButtonPeer*>(button);
            peer != nullptr && peer->window() == window) {
            peers.append(peer);
        }
    }
    return peers;
}

void ButtonPeer::RefreshDefaultFrames(QWidget* window) {
    for (auto* peer : PeersOf(window)) {
        peer->update();
    }
}

bool ButtonPeer::DrawsAsDefault() const {
    if (hasFocus()) {
        return true;
    }
    if (!button_.Default()) {
        return false;
    }
    // The default button gives up its frame while another button has the focus.
    const auto* focused = dynamic_cast<const ButtonPeer*>(QApplication::focusWidget());
    return focused == nullptr || focused->window() != window();
}

void ButtonPeer::initStyleOption(QStyleOptionButton* option) const {
    QPushButton::initStyleOption(option);
    option->features &= ~QStyleOptionButton::AutoDefaultButton;
    if (DrawsAsDefault()) {
        option->features |= QStyleOptionButton::DefaultButton;
    } else {
        option->features &= ~QStyleOptionButton::DefaultButton;
    }
}

void ButtonPeer::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QPushButton::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat()) {
            button_.Click();
        }
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        focusNextPrevChild(true);
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        focusNextPrevChild(false);
        break;
    default:
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ButtonPeer::focusInEvent(QFocusEvent* event) {
    QPushButton::focusInEvent(event);
    RefreshDefaultFrames(window());
}

void ButtonPeer::focusOutEvent(QFocusEvent* event) {
    QPushButton::focusOutEvent(event);
    RefreshDefaultFrames(window());
}

} // namespace vcl
