// The system's supply of timers, which can run out.
#pragma once

namespace vcl::SystemTimers {

// Takes one timer from the supply; false when none is left.
bool Acquire();
void Release();

// How many timers the supply holds in all; tests lower it to see the game run out.
void SetCapacity(int capacity);
int InUse();

} // namespace vcl::SystemTimers
