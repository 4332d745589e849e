// An event loop of Qt's for the library, run until it is quit.
#include "WidgetSet.h"

#include <QEventLoop>
#include <memory>

namespace vcl {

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

std::unique_ptr<ws::LoopPeer> ws::MakeLoopPeer() {
    return std::make_unique<EventLoop>();
}

} // namespace vcl
