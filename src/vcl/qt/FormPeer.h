// The top-level widget of a window: closing, activation and the window's own keys.
#pragma once

#include <QMargins>
#include <QWidget>

namespace vcl {

class TForm;

class FormPeer : public QWidget {
public:
    explicit FormPeer(TForm& form);
    TForm& Form() const { return form_; }

    // Called just after the window has been centred on the screen: from then on, each time the
    // window manager's frame around it measures differently, the window is told (TForm::Framed),
    // until the player first acts on it or it is hidden.
    void KeepCentred();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FollowFrame();
    void StopFollowingFrame();

    TForm& form_;
    bool keepCentred_ = false;
    QMargins centredFor_;
};

} // namespace vcl
