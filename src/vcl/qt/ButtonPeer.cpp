// A QPushButton that behaves and looks like a button of the classic desktop.
#include "ButtonPeer.h"

#include "Mapping.h"
#include "StdCtrls.h"

#include <QStyleOptionButton>
#include <QStylePainter>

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

void ButtonPeer::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (option.features & QStyleOptionButton::DefaultButton) {
        // The classic desktop's heavy frame: a dark line round the whole button, and the button
        // as it is otherwise drawn, bevel, caption and focus frame, within it. Pressed, the
        // style draws a flat shadow line inside that frame.
        painter.setPen(option.palette.color(QPalette::Shadow));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(option.rect.adjusted(0, 0, -1, -1));
        option.rect.adjust(1, 1, -1, -1);
    }
    painter.drawControl(QStyle::CE_PushButton, option);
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
