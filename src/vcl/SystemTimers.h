// The system's supply of timers, which can run out.
#pragma once

#include <chrono>
#include <functional>

namespace vcl::SystemTimers {

// Takes one timer from the supply; false when none is left.
bool Acquire();
void Release();

// How many timers the supply holds in all; tests lower it to see the game run out.
void SetCapacity(int capacity);
int Capacity();
int InUse();

// The monotonic clock the timers keep their schedule by. Tests set one of their own to let
// hours pass in an instant; an empty function puts the system's clock back.
std::chrono::nanoseconds Now();
void SetClock(std::function<std::chrono::nanoseconds()> clock);

} // namespace vcl::SystemTimers
