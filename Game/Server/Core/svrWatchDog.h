// Notices when the server loop stops turning and then halts the process, leaving a backtrace file in the
// user folder and a core dump where the system keeps them. The server thread kicks it once per loop
// iteration; its own thread checks the last kick between sleeps. It runs only when sv_watchdog_timeout
// is not 0.
#pragma once

#include "Game/Common/Util/wkThread.h"

class wkITimer;

class svrWatchDog final : public wkThread {
public:
    // The allowed ranges of the two settings, in seconds.
    static constexpr unsigned kMinTimeout = 10;
    static constexpr unsigned kMaxTimeout = 10000;
    static constexpr unsigned kMinSleep = 10;
    static constexpr unsigned kMaxSleep = 1000;

    // `clock` is the engine clock, whose first reading tells the time; it must outlive the watchdog.
    explicit svrWatchDog(const wkITimer& clock);
    ~svrWatchDog() override;

    // Called once by the server thread before its loop: the first kick, and the watchdog's thread
    // starts unless the timeout is 0. False when the thread was already started.
    bool Start();
    void Kick();

    // The settings as the watchdog uses them, clamped into their ranges.
    static unsigned EffectiveTimeout();
    static unsigned EffectiveSleep();
    // Whether a kick `elapsed` seconds ago means a hung server.
    static bool IsHung(double elapsed) { return elapsed > EffectiveTimeout(); }

protected:
    int Run() override;

private:
    double Now() const;
    // False when a stop was requested meanwhile.
    bool SleepBetweenChecks();
    [[noreturn]] static void Halt();

    const wkITimer& clock;
    double start;
    // Seconds since `start`, under the thread's lock.
    double lastKick = 0.0;
};
