// The top-level widget of a window: closing, activation and the window's own keys.
#pragma once

#include <QWidget>

namespace vcl {

class TForm;

class FormPeer : public QWidget {
public:
    explicit FormPeer(TForm& form);

    // Tells the window once the window manager's frame around it is known.
    void CentreWhenFramed() { awaitingFrame_ = true; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TForm& form_;
    bool awaitingFrame_ = false;
};

} // namespace vcl
