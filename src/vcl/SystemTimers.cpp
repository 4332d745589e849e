// The system timers: how many are in use, the limit a test may set, and the clock they keep.
#include "SystemTimers.h"

#include <utility>

namespace vcl {

namespace SystemTimers {
namespace {
std::optional<int> limit;
int inUse = 0;
} // namespace

bool Acquire() {
    if (limit.has_value() && inUse >= *limit) {
        return false;
    }
    ++inUse;
    return true;
}
void Release() {
    --inUse;
}
int InUse() {
    return inUse;
}
void SetLimit(std::optional<int> value) {
    limit = value;
}
std::optional<int> Limit() {
    return limit;
}

namespace {
std::function<std::chrono::nanoseconds()> clock;
} // namespace

std::chrono::nanoseconds Now() {
    if (clock) {
        return clock();
    }
    return std::chrono::steady_clock::now().time_since_epoch();
}
void SetClock(std::function<std::chrono::nanoseconds()> value) {
    clock = std::move(value);
}
std::function<std::chrono::nanoseconds()> Clock() {
    return clock;
}
} // namespace SystemTimers

} // namespace vcl
