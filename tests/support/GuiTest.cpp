// Closers for modal windows and message boxes, polled from the running loop.
#include "GuiTest.h"

#include <QMessageBox>
#include <QTimer>

namespace guitest {

// The poll keeps a plain pointer to the form and runs until the form is up modally, so the form
// must live that long.
void WhenShown(vcl::TForm* form, std::function<void()> action) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, form, action = std::move(action)] {
        if (W(form)->isVisible() && QApplication::activeModalWidget() == W(form)) {
            // Stopped before the action, which may run an event loop of its own where another tick
            // would start it again.
            poll->stop();
            // Deleting the timer directly would destroy this lambda while it runs.
            poll->deleteLater();
            action();
        }
    });
    poll->start(10);
}

void WhenMessageBoxShown(std::function<void(const QString&, const QString&)> action) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, action = std::move(action)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && box->isVisible()) {
            poll->stop();
            poll->deleteLater();
            action(box->windowTitle(), box->text());
            // Closed only after the action has read the box.
            box->done(QMessageBox::Ok);
        }
    });
    poll->start(10);
}

} // namespace guitest
