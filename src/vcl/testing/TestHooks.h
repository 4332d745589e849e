// What tests, fuzz targets and the benchmark may reach inside the window layer, and nothing more.
#pragma once

#include "Classes.h"
#include "Controls.h"
#include "Graphics.h"

#include <QList>
#include <chrono>
#include <functional>
#include <optional>

class QApplication;
class QImage;
class QPushButton;
class QWidget;

namespace vcl::testing {

// The Qt widget a control stands on, and the control a widget stands for (null for the
// toolkit's own widgets).
QWidget* WidgetOf(const TControl& control);
TControl* ControlOf(const QWidget* widget);

// The pixels a picture holds.
const QImage& ImageOf(const TPicture& picture);

// The faces the game's texts are drawn in, for programs that build windows without starting the
// game; before the toolkit starts. What is missing is said on stderr.
void SettleFaces();

// The look the game is drawn in, for programs that build windows without starting the game.
void ApplyClassicLook(QApplication& application);

// The buttons of a window that stand for the layer's buttons, and no other of its buttons.
QList<QPushButton*> ButtonPeersOf(QWidget* window);

// Calls an event handler the way the layer does: an error it raises goes to the application.
void CallEvent(const TNotifyEvent& handler, TObject* sender);

// Timers taken from the system and not yet given back.
int TimersInUse();

// While it lives, at most this many timers may be in use at once, so a test can see the game
// run out of them; before and after, the supply has no limit but the one an enclosing hook set.
class ScopedTimerSupply {
public:
    explicit ScopedTimerSupply(int capacity);
    ~ScopedTimerSupply();
    ScopedTimerSupply(const ScopedTimerSupply&) = delete;
    ScopedTimerSupply& operator=(const ScopedTimerSupply&) = delete;

private:
    std::optional<int> previous_;
};

// The clock the timers keep their schedule by.
std::chrono::nanoseconds TimerClockNow();

// While it lives, the timers keep their schedule by this clock, so a test can let hours pass in
// an instant.
class ScopedTimerClock {
public:
    explicit ScopedTimerClock(std::function<std::chrono::nanoseconds()> clock);
    ~ScopedTimerClock();
    ScopedTimerClock(const ScopedTimerClock&) = delete;
    ScopedTimerClock& operator=(const ScopedTimerClock&) = delete;

private:
    std::function<std::chrono::nanoseconds()> previous_;
};

} // namespace vcl::testing
