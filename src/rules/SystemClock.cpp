// Reads the system clock as a time of day in UTC milliseconds.
#include "SystemClock.h"

#include <chrono>

std::int32_t UtcMillisecondsOfDay() {
    using namespace std::chrono;
    const auto now = time_point_cast<milliseconds>(system_clock::now());
    const auto sinceMidnight = now - floor<days>(now);
    return static_cast<std::int32_t>(sinceMidnight.count());
}
