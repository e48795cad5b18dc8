// The engine clock. Both readings are monotonic seconds; tests can set them by hand.
#pragma once

class wkITimer {
public:
    // The first reading: seconds since the engine started.
    virtual double GetTime1() const = 0;
    // The second reading: the same clock, kept apart so that one reading can be set on its own in tests.
    virtual double GetTime2() const = 0;
    // The first reading in whole milliseconds.
    virtual int GetTimeMs() const = 0;

protected:
    virtual ~wkITimer() = default;
};
