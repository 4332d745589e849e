// The error box: Qt's critical message box, kept up in a loop of its own until it is closed.
#include "Loops.h"
#include "Peer.h"
#include "WidgetSet.h"

#include <QEventLoop>
#include <QMessageBox>

namespace vcl {

void ws::ShowMessageBox(const std::string& caption, const std::string& text, FormPeer* owner) {
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Ok,
                    owner != nullptr ? WidgetOf(*owner) : nullptr);
    // An error's text is shown as it is, whatever it holds.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // Run among the others, so that the end of the run closes the box too.
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    box.show();
    Loops::Run(loop);
}

} // namespace vcl
