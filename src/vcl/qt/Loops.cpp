// A stack of the running event loops, so that ending the run can stop them all.
#include "Loops.h"

#include "WidgetSet.h"

#include <QEventLoop>
#include <memory>
#include <vector>

namespace vcl {

namespace {

std::vector<QEventLoop*> running;

class EventLoop : public ws::LoopPeer {
public:
    void Run() override { Loops::Run(loop_); }
    void Quit() override { loop_.quit(); }

private:
    QEventLoop loop_;
};

} // namespace

void Loops::Run(QEventLoop& loop) {
    running.push_back(&loop);
    struct Pop {
        QEventLoop* loop;
        ~Pop() { std::erase(running, loop); }
    } pop{&loop};
    loop.exec();
}

std::unique_ptr<ws::LoopPeer> ws::MakeLoopPeer() {
    return std::make_unique<EventLoop>();
}

// Unlike the toolkit's own exit, quitting each loop leaves no mark behind that would end loops
// started later at once.
void ws::QuitAllLoops() {
    for (auto it = running.rbegin(); it != running.rend(); ++it) {
        (*it)->quit();
    }
}

} // namespace vcl
