#include "Game/Server/Core/svrWatchDog.h"

#include "Engine/Core/wkCoreTimer.h"
#include "Platform/Sleep.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Folders.h"
#include "Tests/Support/NoDisplay.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Tests {
namespace {

Cfg::Var<unsigned>& Setting(const char* name) {
    return *Cfg::FindVar<unsigned>(name);
}

class WatchDog : public testing::Test {
protected:
    ~WatchDog() override {
        Setting("sv_watchdog_timeout").Set(0);
        Setting("sv_watchdog_sleep").Set(10);
    }
};

TEST_F(WatchDog, ItsSettingsAreClampedIntoTheirRanges) {
    const struct {
        unsigned timeout, sleep, effectiveTimeout, effectiveSleep;
    } cases[] = {{5, 0, 10, 10}, {20000, 5000, 10000, 1000}, {30, 20, 30, 20}};
    for (const auto& c : cases) {
        Setting("sv_watchdog_timeout").Set(c.timeout);
        Setting("sv_watchdog_sleep").Set(c.sleep);
        EXPECT_EQ(svrWatchDog::EffectiveTimeout(), c.effectiveTimeout);
        EXPECT_EQ(svrWatchDog::EffectiveSleep(), c.effectiveSleep);
    }
    Setting("sv_watchdog_timeout").Set(30);
    EXPECT_FALSE(svrWatchDog::IsHung(30.0));
    EXPECT_TRUE(svrWatchDog::IsHung(30.5));
}

TEST_F(WatchDog, WithoutATimeoutItsThreadNeverRuns) {
    wkCoreTimer clock;
    svrWatchDog watchdog(clock);
    EXPECT_TRUE(watchdog.Start());
    EXPECT_EQ(watchdog.GetState(), wkThread::State::Created);
}

TEST_F(WatchDog, ARunningWatchdogStopsWithoutWaitingOutItsSleep) {
    Setting("sv_watchdog_timeout").Set(30);
    Setting("sv_watchdog_sleep").Set(1000);
    wkCoreTimer clock;
    auto watchdog = std::make_unique<svrWatchDog>(clock);
    EXPECT_TRUE(watchdog->Start());
    watchdog->Kick();
    watchdog.reset(); // returns within a slice of its sleep
    SUCCEED();
}

} // namespace
} // namespace Tests

namespace Tests {
namespace {

// A server loop that stopped turning shows its box, then ends the process with a backtrace in the user
// folder. Without a display the box's text goes to standard error. The check comes once per sleep, so
// this waits out the shortest one.
TEST(WatchDogDeathTest, AHungServerHaltsTheProcessWithABacktrace) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto dumps = [] {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(Folders::UserFolder()))
            count += entry.path().filename().string().starts_with("server_crash_") ? 1 : 0;
        return count;
    };
    const int before = dumps();
    EXPECT_DEATH(
        {
            const NoDisplay noDisplay;
            Setting("sv_watchdog_timeout").Set(10);
            // The engine's own clock, which both threads may read.
            wkCoreTimer clock;
            clock.Hold();
            svrWatchDog watchdog(clock);
            watchdog.Start();
            clock.Advance(11.0);
            for (;;)
                Platform::Sleep(1000);
        },
        "Server watchdog: Server watchdog was activated.\nPress OK to create crash dump.*"
        "Server hanged up! Halting game.");
    EXPECT_EQ(dumps(), before + 1);
}

} // namespace
} // namespace Tests
