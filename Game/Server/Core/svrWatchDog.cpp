#include "Game/Server/Core/svrWatchDog.h"

#include "Engine/Api/wkITimer.h"
#include "Platform/MessageBox.h"
#include "Platform/Sleep.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Folders.h"
#include "Stockpile/Log.h"

#include <algorithm>
#include <boost/stacktrace.hpp>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

Cfg::Var<unsigned> sv_watchdog_timeout(
    "sv_watchdog_timeout", 0,
    "Timeout of server timer inactivity (in seconds) after which server decided to be hanged up and crash "
    "dump generated. Allowed values range: 10-10000. 0 - watchdog thread not started.");
Cfg::Var<unsigned> sv_watchdog_sleep(
    "sv_watchdog_sleep", 10,
    "Number of seconds to sleep between watchdog timeout checks.  Allowed values range: 10-1000.");

namespace {

constexpr uint32_t kMillisecondsPerSecond = 1000;
constexpr uint32_t kSleepSliceMs = 50;
constexpr const char* kBoxTitle = "Server watchdog";
constexpr const char* kBoxText =
    "Server watchdog was activated.\nPress OK to create crash dump. Please send created "
    "crash dump and log file to developers.";

// The backtrace of the thread that found the hang, beside the logs.
void WriteCrashDump() {
    const std::filesystem::path folder = Folders::UserFolder();
    if (folder.empty())
        return;
    const auto stamp = std::chrono::system_clock::now().time_since_epoch() / std::chrono::seconds(1);
    std::ofstream file(folder / ("server_crash_" + std::to_string(stamp) + ".txt"));
    file << "Server watchdog was activated.\n" << boost::stacktrace::stacktrace();
}

} // namespace

svrWatchDog::svrWatchDog(const wkITimer& clock) : clock(clock), start(clock.GetTime1()) {}

svrWatchDog::~svrWatchDog() {
    Stop();
}

double svrWatchDog::Now() const {
    return clock.GetTime1() - start;
}

unsigned svrWatchDog::EffectiveTimeout() {
    return std::clamp(sv_watchdog_timeout.Value(), kMinTimeout, kMaxTimeout);
}

unsigned svrWatchDog::EffectiveSleep() {
    return std::clamp(sv_watchdog_sleep.Value(), kMinSleep, kMaxSleep);
}

bool svrWatchDog::Start() {
    Kick();
    if (sv_watchdog_timeout.Value() == 0)
        return true;
    return wkThread::Start(false, 0);
}

void svrWatchDog::Kick() {
    const double now = Now();
    Platform::ScopedLock guard(GetLock());
    lastKick = now;
}

int svrWatchDog::Run() {
    SetPriority(Platform::ThreadPriority::Highest);
    while (KeepRunning()) {
        double elapsed;
        {
            Platform::ScopedLock guard(GetLock());
            elapsed = Now() - lastKick;
        }
        if (IsHung(elapsed))
            Halt();
        if (!SleepBetweenChecks())
            break;
    }
    return 0;
}

bool svrWatchDog::SleepBetweenChecks() {
    // In slices, so that a server being released need not wait out the whole sleep.
    const uint32_t total = EffectiveSleep() * kMillisecondsPerSecond;
    for (uint32_t slept = 0; slept < total; slept += kSleepSliceMs) {
        Platform::Sleep(kSleepSliceMs);
        if (!KeepRunning())
            return false;
    }
    return true;
}

void svrWatchDog::Halt() {
    // The player is asked first and the halt waits for the answer; where no box can be shown (no
    // display) its text goes to standard error and the halt goes on at once.
    Platform::ShowMessageBox(kBoxTitle, kBoxText);
    SC_LOG(app, Error) << "Server hanged up! Halting game. Please send bug report to developers.";
    WriteCrashDump();
    // Leaves the core dump; the hung server thread is not waited for.
    std::abort();
}
