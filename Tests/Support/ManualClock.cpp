/*
 * Keeps two readings in seconds and derives a wrapping millisecond count from the first.
 */
#include "ManualClock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Tests {

int ManualClock::GetTimeMs() const {
    constexpr double kMillisecondsPerSecond = 1000.0;
    constexpr double kInt64Range = 9.2e18; // just inside both limits of int64_t
    const double ms = std::trunc(time1 * kMillisecondsPerSecond);
    if (ms != ms) // NaN
        return 0;
    // Clamped first, as casting a double outside the range of int64_t is undefined. 3,000,000
    // seconds are 3,000,000,000 ms, which come out as -1,294,967,296.
    const auto whole = static_cast<int64_t>(std::clamp(ms, -kInt64Range, kInt64Range));
    return static_cast<int>(static_cast<uint32_t>(whole));
}

void ManualClock::Advance(double seconds) {
    // Written as a negated comparison so that NaN is turned away too.
    if (!(seconds > 0.0))
        return;
    time1 += seconds;
    time2 += seconds;
}

} // namespace Tests
