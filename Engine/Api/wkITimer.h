// The engine clock. Both readings are monotonic seconds; tests can set them by hand.
#pragma once

class wkITimer {
public:
    // The first reading: seconds since the engine started.
    virtual double GetTime1() const = 0;
    // The second reading: the same clock, for timers that the Parts put on it apart from the first.
    virtual double GetTime2() const = 0;
    // The first reading in whole milliseconds, wrapping like an unsigned 32-bit count.
    virtual int GetTimeMs() const = 0;

    // For simulations that turn time themselves: stops both readings where they stand. From then on only
    // Advance moves them, so they stay monotonic.
    virtual void Hold() = 0;
    // Holds the clock if it runs, then moves it on by that many seconds; a negative amount does nothing.
    virtual void Advance(double seconds) = 0;

protected:
    virtual ~wkITimer() = default;
};
