// The numbered periods of wkITimer::Signal and wkITimer::IsPeriodDue, kept by a clock that implements
// them: period n lasts n tenths of a second from its start.
#pragma once

#include <map>

class wkTimerPeriods {
public:
    static constexpr double kSecondsPerUnit = 0.1;

    void Start(int period, double now) { starts[period] = now; }

    // A period that never started, or of no length, is due at once; a due one starts again.
    bool Due(int period, double now) {
        const auto found = starts.find(period);
        if (found != starts.end() && now - found->second < period * kSecondsPerUnit)
            return false;
        starts[period] = now;
        return true;
    }

private:
    std::map<int, double> starts; // seconds of the clock's first reading
};
