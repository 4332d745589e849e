// The top-level widget of a window: closing, activation and the window's own keys.
#pragma once

#include <QWidget>

namespace vcl {

class TForm;

class FormPeer : public QWidget {
public:
    explicit FormPeer(TForm& form);
    TForm& Form() const { return form_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TForm& form_;
};

} // namespace vcl
