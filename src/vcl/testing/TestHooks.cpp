// The test hooks, each a thin door to the layer's own internals.
#include "TestHooks.h"

#include "Dispatch.h"
#include "SystemTimers.h"
#include "qt/ButtonPeer.h"
#include "qt/Faces.h"
#include "qt/Look.h"
#include "qt/Peer.h"
#include "qt/Pictures.h"

#include <iostream>

namespace vcl::testing {

QWidget* WidgetOf(const TControl& control) {
    return vcl::qt::WidgetOf(control.Peer());
}

TControl* ControlOf(const QWidget* widget) {
    return vcl::qt::ControlOf(widget);
}

const QImage& ImageOf(const TPicture& picture) {
    return vcl::qt::ImageOf(picture);
}

void SettleFaces() {
    vcl::qt::SettleFaces([](const std::string& what) { std::cerr << "tests: " << what << '\n'; });
}

void ApplyClassicLook(QApplication& application) {
    vcl::qt::ApplyClassicLook(application);
}

// PeersOf has already picked out the layer's own buttons, so the loop only widens each pointer.
// The order is kept, and no peers give an empty list.
QList<QPushButton*> ButtonPeersOf(QWidget* window) {
    QList<QPushButton*> buttons;
    for (qt::ButtonPeer* peer : qt::ButtonPeer::PeersOf(window)) {
        buttons.append(peer);
    }
    return buttons;
}

void CallEvent(const TNotifyEvent& handler, TObject* sender) {
    vcl::CallEvent(handler, sender);
}

int TimersInUse() {
    return SystemTimers::InUse();
}

// The old limit is read in the initialiser, before the body replaces it. Hooks must end in the
// reverse of the order made: with 5 set and then 2 inside it, the inner one's end brings back 5
// and the outer one's end what stood before.
ScopedTimerSupply::ScopedTimerSupply(int capacity) : previous_(SystemTimers::Limit()) {
    SystemTimers::SetLimit(capacity);
}

ScopedTimerSupply::~ScopedTimerSupply() {
    SystemTimers::SetLimit(previous_);
}

// Like the supply, the clock in force is put by before the new one is set, so nested clocks unwind
// one by one.
ScopedTimerClock::ScopedTimerClock(std::function<std::chrono::nanoseconds()> clock)
    : previous_(SystemTimers::Clock()) {
    SystemTimers::SetClock(std::move(clock));
}

ScopedTimerClock::~ScopedTimerClock() {
    SystemTimers::SetClock(std::move(previous_));
}

std::chrono::nanoseconds TimerClockNow() {
    return SystemTimers::Now();
}

} // namespace vcl::testing
