/*
 * Serves time either from a steady clock counted from construction, or from a held value that only
 * Advance moves. Readings and period checks all go through Now, so holding the clock holds them
 * too. One mutex guards the held state and the periods.
 */
#include "wkCoreTimer.h"

#include <cmath>
#include <cstdint>

namespace {
constexpr double kMillisecondsPerSecond = 1000.0;
// Milliseconds wrap like a 32-bit counter.
constexpr double kMillisecondWrap = 4294967296.0;
} // namespace

wkCoreTimer::wkCoreTimer() : start(Clock::now()) {}

double wkCoreTimer::RealNow() const {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double wkCoreTimer::Now() const {
    std::lock_guard lock(mutex);
    return held ? heldAt : RealNow();
}

int wkCoreTimer::GetTimeMs() const {
    const double milliseconds = std::fmod(std::floor(Now() * kMillisecondsPerSecond), kMillisecondWrap);
    // From 2^31 milliseconds, about 24.8 days, the result is negative; at 2^32 it starts again
    // from 0.
    return static_cast<int>(static_cast<uint32_t>(milliseconds));
}

void wkCoreTimer::Hold() {
    std::lock_guard lock(mutex);
    if (!held)
        heldAt = RealNow();
    held = true;
}

void wkCoreTimer::Advance(double seconds) {
    std::lock_guard lock(mutex);
    if (!held)
        heldAt = RealNow();
    held = true;
    // A zero, negative or non-finite step still holds the clock but leaves its time as it was.
    if (std::isfinite(seconds) && seconds > 0.0)
        heldAt += seconds;
}

void wkCoreTimer::Signal(int period) {
    // Now takes the same non-recursive mutex, so it has to return before the lock below is taken.
    const double now = Now();
    std::lock_guard lock(mutex);
    periods.Start(period, now);
}

bool wkCoreTimer::IsPeriodDue(int period) {
    const double now = Now();
    std::lock_guard lock(mutex);
    return periods.Due(period, now);
}
