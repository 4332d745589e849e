// A QLineEdit with a caret also when read-only, and with room for its text up to the frame.
#include "EditPeer.h"

#include "StdCtrls.h"

#include <QApplication>
#include <QPainter>
#include <QTimerEvent>

namespace vcl::qt {

EditPeer::EditPeer(TEdit& edit, QWidget* parent) : Peer(edit, parent) {
    // Qt keeps two pixels of air on either side of the text inside the frame; the classic box
    // keeps none, and descriptions size their boxes for that: a box just wide enough for its
    // text in the classic look would otherwise scroll it and cut it.
    setTextMargins(-2, 0, -2, 0);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void EditPeer::SetColors(TColor background, TColor text) {
    const QColor base = ToQColor(background);
    const QColor ink = ToQColor(text);
    QPalette pal = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, base);
        pal.setColor(group, QPalette::Window, base);
        pal.setColor(group, QPalette::Text, ink);
        pal.setColor(group, QPalette::Highlight, QColor(0, 0, 128));
        pal.setColor(group, QPalette::HighlightedText, QColor(255, 255, 255));
    }
    // A box without the focus hides its selection.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, base);
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, ink);
    setPalette(pal);
}

std::string EditPeer::Text() const {
    return text().toStdString();
}

void EditPeer::SetText(const std::string& text) {
    setText(QString::fromStdString(text));
}

bool EditPeer::ReadOnly() const {
    return isReadOnly();
}

void EditPeer::SetReadOnly(bool readOnly) {
    setReadOnly(readOnly);
}

std::string EditPeer::SelectedText() const {
    return selectedText().toStdString();
}

void EditPeer::SelectAll() {
    selectAll();
}

int EditPeer::LineHeight() const {
    return fontMetrics().height();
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

} // namespace vcl::qt
