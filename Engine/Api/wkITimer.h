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

    // Numbered periods, by which the game paces what need not run every frame: period n lasts n
    // tenths of a second. Signal starts it now; IsPeriodDue answers whether it has run out (or never
    // started), and starts it again when it has.
    virtual void Signal(int period) = 0;
    virtual bool IsPeriodDue(int period) = 0;

    // For simulations that turn time themselves: stops both readings where they stand. From then on only
    // Advance moves them, so they stay monotonic.
    virtual void Hold() = 0;
    // Holds the clock if it runs, then moves it on by that many seconds; a negative amount does nothing.
    virtual void Advance(double seconds) = 0;

protected:
    virtual ~wkITimer() = default;
};
