// A QLineEdit with a caret also when read-only, and with room for its text up to the frame.
#include "EditPeer.h"

#include <QApplication>
#include <QPainter>
#include <QTimerEvent>

namespace vcl {

EditPeer::EditPeer(QWidget* parent) : QLineEdit(parent) {
    // Qt keeps two pixels of air on either side of the text inside the frame; the classic box
    // keeps none, and descriptions size their boxes for that: a box just wide enough for its
    // text in the classic look would otherwise scroll it and cut it.
    setTextMargins(-2, 0, -2, 0);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void EditPeer::SetColors(const QColor& background, const QColor& text) {
    QPalette pal = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, background);
        pal.setColor(group, QPalette::Window, background);
        pal.setColor(group, QPalette::Text, text);
        pal.setColor(group, QPalette::Highlight, QColor(0, 0, 128));
        pal.setColor(group, QPalette::HighlightedText, QColor(255, 255, 255));
    }
    // A box without the focus hides its selection.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, background);
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, text);
    setPalette(pal);
}

void EditPeer::RestartCaret() {
    const int flash = QApplication::cursorFlashTime();
    caretOn_ = true;
    if (flash > 0) {
        blink_.start(flash / 2, this);
    } else {
        blink_.stop();
    }
    update();
}

void EditPeer::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    // Qt draws no caret in a read-only box; the player still sees where it stands.
    if (isReadOnly() && hasFocus() && caretOn_ && isActiveWindow()) {
        QPainter painter(this);
        const QRect r = cursorRect();
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(QRect(r.center().x(), r.top(), 1, r.height()), Qt::white);
    }
}

void EditPeer::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    RestartCaret();
}

void EditPeer::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    blink_.stop();
    caretOn_ = false;
    update();
}

void EditPeer::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blink_.timerId()) {
        caretOn_ = !caretOn_;
        update();
        return;
    }
    QLineEdit::timerEvent(event);
}

} // namespace vcl
