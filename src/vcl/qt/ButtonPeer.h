// The push button widget, with the heavy frame of the button Enter would press.
#pragma once

#include "Peer.h"

#include <QList>
#include <QPushButton>

namespace vcl::qt {

class ButtonPeer : public Peer<QPushButton, ws::ButtonPeer> {
public:
    ButtonPeer(TButton& button, QWidget* parent);

    // The window's own buttons: not a plain QPushButton, nor a button of a window it owns, such as
    // an error box shown over it.
    static QList<ButtonPeer*> PeersOf(QWidget* window);

    // Redraws the buttons of a window after the focus has moved among them.
    static void RefreshDefaultFrames(QWidget* window);

    void SetText(const std::string& text) override;
    void DefaultChanged() override;

protected:
    void initStyleOption(QStyleOptionButton* option) const override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TButton& button_;
};

} // namespace vcl::qt
