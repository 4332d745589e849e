// The time of day that seeds each new puzzle.
#pragma once

#include <cstdint>

// Milliseconds since midnight, coordinated universal time: 0 .. 86,399,999.
std::int32_t UtcMillisecondsOfDay();
