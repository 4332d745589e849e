// The time of day that seeds each new puzzle.
#pragma once

#include <cstdint>

// Milliseconds since midnight, coordinated universal time: 0 .. 86,399,999.
std::int32_t UtcMillisecondsOfDay();

// Where new puzzles read the time of day: the system clock, or a fixed one in tests.
inline std::int32_t (*PuzzleClock)() = &UtcMillisecondsOfDay;
