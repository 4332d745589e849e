// The system timer under each of the library's timers: a thread timer with a callback, found
// again by its id.
#include "WidgetSet.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>
#include <windows.h>

namespace vcl {

namespace {

class ThreadTimer;

std::unordered_map<UINT_PTR, ThreadTimer*>& Timers() {
    static std::unordered_map<UINT_PTR, ThreadTimer*> timers;
    return timers;
}

class ThreadTimer : public ws::TimerPeer {
public:
    explicit ThreadTimer(std::function<void()> tick) : tick_(std::move(tick)) {}
    ~ThreadTimer() override { Stop(); }

    void Start(int milliseconds) override {
        Stop();
        interval_ = milliseconds;
        id_ = SetTimer(nullptr, 0, static_cast<UINT>(std::max(milliseconds, 0)), &Ticked);
        if (id_ != 0) {
            Timers()[id_] = this;
        }
    }
    void Stop() override {
        if (id_ != 0) {
            KillTimer(nullptr, id_);
            Timers().erase(id_);
            id_ = 0;
        }
    }
    int Interval() const override { return interval_; }

private:
    static void CALLBACK Ticked(HWND, UINT, UINT_PTR id, DWORD) {
        // A tick already queued may come for a timer stopped since.
        const auto found = Timers().find(id);
        if (found != Timers().end()) {
            // A copy: the tick may stop or destroy the timer.
            const std::function<void()> tick = found->second->tick_;
            tick();
        }
    }

    std::function<void()> tick_;
    UINT_PTR id_ = 0;
    int interval_ = 0;
};

} // namespace

std::unique_ptr<ws::TimerPeer> ws::MakeTimerPeer(std::function<void()> tick) {
    return std::make_unique<ThreadTimer>(std::move(tick));
}

} // namespace vcl
