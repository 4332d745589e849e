// The single-line edit widget: a read-only box that still shows a caret, as the classic one does.
#pragma once

#include "Peer.h"

#include <QBasicTimer>
#include <QLineEdit>

namespace vcl::qt {

class EditPeer : public Peer<QLineEdit, ws::EditPeer> {
public:
    EditPeer(TEdit& edit, QWidget* parent);

    // The background and text colours stay the same whether the box is read-only, active or not.
    void SetColors(TColor background, TColor text) override;

    std::string Text() const override;
    void SetText(const std::string& text) override;
    bool ReadOnly() const override;
    void SetReadOnly(bool readOnly) override;
    std::string SelectedText() const override;
    void SelectAll() override;
    int LineHeight() const override;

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

} // namespace vcl::qt
