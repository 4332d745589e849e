// A stack of the running event loops, so that ending the run can stop them all.
#include "Loops.h"

#include <QEventLoop>
#include <algorithm>
#include <vector>

namespace vcl::Loops {

namespace {
std::vector<QEventLoop*> running;
}

void Run(QEventLoop& loop) {
    running.push_back(&loop);
    struct Pop {
        QEventLoop* loop;
        ~Pop() { std::erase(running, loop); }
    } pop{&loop};
    loop.exec();
}

void QuitAll() {
    for (auto it = running.rbegin(); it != running.rend(); ++it) {
        (*it)->quit();
    }
}

} // namespace vcl::Loops
