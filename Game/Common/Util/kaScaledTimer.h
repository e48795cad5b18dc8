// Time on the engine clock, scaled by a speed: the game timer runs at the game speed (0 while
// paused) while real-time stopwatches on the same clock run at speed 1. A timer may also run on a
// parent timer, whose scaled time is then its clock. All times are seconds.
#pragma once

#include <cstdint>

class wkITimer;
class wkIStream;

class kaScaledTimer {
public:
    // Which of the engine clock's two readings a timer follows.
    enum class Reading : bool { Time2 = false, Time1 = true };

    // `clock` and `parent` are not owned and must outlive the timer. A negative speed counts as 0.
    kaScaledTimer(const wkITimer& clock, Reading reading, double speed);
    kaScaledTimer(const kaScaledTimer& parent, double speed);

    // The raw reading of the source: the clock's, or the parent's scaled time at this moment.
    double Now() const;
    // Adds speed x the time since the last reading to the total. Once per frame or tick.
    void Tick();
    // The scaled time in milliseconds, counting the time since the last Tick as well; wraps at 2^32.
    uint32_t NowMs() const;
    // A negative speed counts as 0. A different speed drops the time since the last Tick, so that
    // it counts at neither speed; the same speed changes nothing.
    void SetSpeed(double newSpeed);
    // Starts again from 0 at this moment.
    void Reset();
    // f64 total, then f64 speed. On reading the timer goes on from this moment.
    void Serialize(wkIStream& stream);

    // Scaled time that the last Tick added: the frame time.
    double GetDelta() const { return delta; }
    // Scaled time of all Ticks: the game time.
    double GetTotal() const { return total; }
    double GetSpeed() const { return speed; }

private:
    // Clock time from `earlier` to `later`; a clock that went backwards has wrapped at the largest
    // double, so the result is never negative.
    static double Elapsed(double later, double earlier);
    static double ValidSpeed(double speed);
    // The total as it would be after a Tick now.
    double ScaledNow() const;

    const wkITimer* clock;
    const kaScaledTimer* parent;
    Reading reading;
    double delta = 0.0;
    double total = 0.0;
    double lastReading;
    double speed;
};
