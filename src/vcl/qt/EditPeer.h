// The single-line edit widget: a read-only box that still shows a caret, as the classic one does.
#pragma once

#include <QBasicTimer>
#include <QLineEdit>

namespace vcl {

class EditPeer : public QLineEdit {
public:
    explicit EditPeer(QWidget* parent);

    // Background and text colours, the same whether the box is read-only, active or not.
    void SetColors(const QColor& background, const QColor& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void RestartCaret();

    QBasicTimer blink_;
    bool caretOn_ = false;
};

} // namespace vcl
