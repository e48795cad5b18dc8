#include "ManualClock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tests {

int ManualClock::GetTimeMs() const {
    constexpr double kMillisecondsPerSecond = 1000.0;
    constexpr double kLowest = std::numeric_limits<int>::min();
    constexpr double kHighest = std::numeric_limits<int>::max();
    const double ms = std::trunc(time1 * kMillisecondsPerSecond);
    return ms != ms ? 0 : static_cast<int>(std::clamp(ms, kLowest, kHighest));
}

void ManualClock::Advance(double seconds) {
    time1 += seconds;
    time2 += seconds;
}

} // namespace Tests
