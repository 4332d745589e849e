// The system timers the library's timers stand on: how many are in use, and a limit tests set.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace vcl::SystemTimers {

// Takes one timer from the system; false when none can be had.
bool Acquire();
void Release();
int InUse();

// The most timers that may be in use at once. The system sets no such number; a test sets one
// to see a program run out, and an empty limit lifts it again.
void SetLimit(std::optional<int> limit);
std::optional<int> Limit();

// The monotonic clock the timers keep their schedule by. Tests set one of their own to let
// hours pass in an instant; an empty function puts the system's clock back.
std::chrono::nanoseconds Now();
void SetClock(std::function<std::chrono::nanoseconds()> clock);
// The clock a test has set, empty for the system's.
std::function<std::chrono::nanoseconds()> Clock();

} // namespace vcl::SystemTimers
