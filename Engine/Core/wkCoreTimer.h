// The engine clock: monotonic seconds since the core started, or a clock held by hand.
#pragma once

#include "Engine/Api/wkITimer.h"
#include "Engine/Api/wkTimerPeriods.h"

#include <chrono>
#include <mutex>

class wkCoreTimer final : public wkITimer {
public:
    wkCoreTimer();

    double GetTime1() const override { return Now(); }
    double GetTime2() const override { return Now(); }
    int GetTimeMs() const override;
    void Signal(int period) override;
    bool IsPeriodDue(int period) override;

    void Hold() override;
    void Advance(double seconds) override;

private:
    using Clock = std::chrono::steady_clock;

    double Now() const;
    double RealNow() const;

    const Clock::time_point start;
    mutable std::mutex mutex;
    bool held = false;
    double heldAt = 0.0;
    wkTimerPeriods periods; // under the mutex
};
