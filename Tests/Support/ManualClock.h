// An engine clock that moves only when a test moves it, so that timed code runs the same every time.
// It is held from the start: Advance moves both readings, and the setters put one reading anywhere,
// also backwards, to show what timers do with a clock that wraps.
#pragma once

#include "Engine/Api/wkITimer.h"
#include "Engine/Api/wkTimerPeriods.h"

namespace Tests {

class ManualClock : public wkITimer {
public:
    // Both readings start at `seconds`.
    explicit ManualClock(double seconds = 0.0) : time1(seconds), time2(seconds) {}

    double GetTime1() const override { return time1; }
    double GetTime2() const override { return time2; }
    // The first reading in whole milliseconds, kept in its low 32 bits; NaN gives 0.
    int GetTimeMs() const override;
    // Periods by the first reading.
    void Signal(int period) override { periods.Start(period, time1); }
    bool IsPeriodDue(int period) override { return periods.Due(period, time1); }

    // Already held: the readings stand until a test moves them.
    void Hold() override {}
    // Moves both readings on by `seconds`; a negative amount does nothing.
    void Advance(double seconds) override;
    void SetTime1(double seconds) { time1 = seconds; }
    void SetTime2(double seconds) { time2 = seconds; }

private:
    double time1;
    double time2;
    wkTimerPeriods periods;
};

} // namespace Tests
