// A QPushButton that behaves and looks like a button of the classic desktop.
#include "ButtonPeer.h"

#include "Mapping.h"
#include "StdCtrls.h"

#include <QStyleOptionButton>

namespace vcl::qt {

ButtonPeer::ButtonPeer(TButton& button, QWidget* parent) : Peer(button, parent), button_(button) {
    // Qt's own default-button logic belongs to QDialog; the window handles Enter itself.
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] { button_.Click(); });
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

void ButtonPeer::SetText(const std::string& text) {
    setText(QString::fromStdString(text));
}

void ButtonPeer::DefaultChanged() {
    update();
}

void ButtonPeer::initStyleOption(QStyleOptionButton* option) const {
    QPushButton::initStyleOption(option);
    option->features &= ~QStyleOptionButton::AutoDefaultButton;
    if (button_.DrawsAsDefault()) {
        option->features |= QStyleOptionButton::DefaultButton;
    } else {
        option->features &= ~QStyleOptionButton::DefaultButton;
    }
}

void ButtonPeer::focusInEvent(QFocusEvent* event) {
    QPushButton::focusInEvent(event);
    RefreshDefaultFrames(window());
}

void ButtonPeer::focusOutEvent(QFocusEvent* event) {
    QPushButton::focusOutEvent(event);
    RefreshDefaultFrames(window());
}

} // namespace vcl::qt
