// The loops running one inside another, kept once for every widget set: the end of the run quits
// them all.
#include "WidgetSet.h"

#include <vector>

namespace vcl::ws {

namespace {
// The innermost last.
std::vector<LoopPeer*>& Running() {
    static std::vector<LoopPeer*> running;
    return running;
}
} // namespace

void LoopPeer::Run() {
    Running().push_back(this);
    struct Leave {
        LoopPeer* loop;
        ~Leave() { std::erase(Running(), loop); }
    } leave{this};
    RunUntilQuit();
}

// Each loop is quit by itself: a toolkit's own way to quit every loop (WM_QUIT, Qt's exit) would
// leave a mark behind that ends a loop started later at once.
void QuitAllLoops() {
    const std::vector<LoopPeer*> running = Running();
    for (auto loop = running.rbegin(); loop != running.rend(); ++loop) {
        (*loop)->Quit();
    }
}

} // namespace vcl::ws
