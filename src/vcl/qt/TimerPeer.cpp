// The system timer under each of the library's timers: a precise Qt timer.
#include "WidgetSet.h"

#include <QTimer>
#include <memory>
#include <utility>

namespace vcl::qt {

namespace {

class PreciseTimer : public ws::TimerPeer {
public:
    explicit PreciseTimer(std::function<void()> tick) {
        // A coarse timer may fire a long interval several percent early or late.
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
    }

    void Start(int milliseconds) override { timer_.start(milliseconds); }
    void Stop() override { timer_.stop(); }
    int Interval() const override { return timer_.interval(); }

private:
    QTimer timer_;
};

} // namespace

} // namespace vcl::qt

namespace vcl {

std::unique_ptr<ws::TimerPeer> ws::MakeTimerPeer(std::function<void()> tick) {
    return std::make_unique<qt::PreciseTimer>(std::move(tick));
}

} // namespace vcl
