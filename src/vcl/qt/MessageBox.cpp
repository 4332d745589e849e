// The error box: Qt's critical message box, kept up in a loop of its own until it is closed.
#include "Peer.h"
#include "WidgetSet.h"

#include <QEventLoop>
#include <QMessageBox>
#include <memory>

namespace vcl::qt {

namespace {

class MessageBoxLoop : public ws::LoopPeer {
public:
    MessageBoxLoop(const std::string& caption, const std::string& text, ws::FormPeer* owner)
        : box_(QMessageBox::Critical, QString::fromStdString(caption), QString::fromStdString(text),
               QMessageBox::Ok, owner != nullptr ? WidgetOf(*owner) : nullptr) {
        // An error's text is shown as it is, whatever it holds.
        box_.setTextFormat(Qt::PlainText);
        box_.setWindowModality(Qt::ApplicationModal);
        QObject::connect(&box_, &QDialog::finished, &loop_, &QEventLoop::quit);
    }
    void Quit() override { loop_.quit(); }

protected:
    void RunUntilQuit() override {
        box_.show();
        loop_.exec();
    }

private:
    QMessageBox box_;
    QEventLoop loop_;
};

} // namespace

} // namespace vcl::qt

namespace vcl {

std::unique_ptr<ws::LoopPeer> ws::MakeMessageBox(const std::string& caption,
                                                 const std::string& text, FormPeer* owner) {
    return std::make_unique<qt::MessageBoxLoop>(caption, text, owner);
}

} // namespace vcl
