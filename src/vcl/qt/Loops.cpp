// An event loop of Qt's for the library, run until it is quit.
#include "WidgetSet.h"

#include <QEventLoop>
#include <memory>

namespace vcl::qt {

namespace {

class EventLoop : public ws::LoopPeer {
public:
    void Quit() override { loop_.quit(); }

protected:
    void RunUntilQuit() override { loop_.exec(); }

private:
    QEventLoop loop_;
};

} // namespace

} // namespace vcl::qt

namespace vcl {

std::unique_ptr<ws::LoopPeer> ws::MakeLoopPeer() {
    return std::make_unique<qt::EventLoop>();
}

} // namespace vcl
