/*
 * Checks that a critical section can be entered repeatedly by its owner and that a condition
 * variable works with it at any depth. A second thread tests from outside whether the section is
 * free.
 */
#include "Platform/CriticalSection.h"
#include "Platform/ConditionVariable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// The attempt needs its own thread, since the owner would get in again. The join makes it correct
// to read entered without a lock.
bool OtherThreadCanEnter(Platform::CriticalSection& section) {
    bool entered = false;
    std::thread other([&] {
        entered = section.TryEnter();
        if (entered)
            section.Leave();
    });
    other.join();
    return entered;
}

TEST(CriticalSection, ItsOwnerEntersAgainAndTheOutermostLeaveFreesIt) {
    Platform::CriticalSection section;
    section.Enter();
    ASSERT_TRUE(section.TryEnter());
    EXPECT_TRUE(section.IsHeldByCaller());
    EXPECT_FALSE(OtherThreadCanEnter(section));
    section.Leave();
    EXPECT_FALSE(OtherThreadCanEnter(section));
    section.Leave();
    EXPECT_FALSE(section.IsHeldByCaller());
    EXPECT_TRUE(OtherThreadCanEnter(section));
}

TEST(ConditionVariable, AWaitLetsGoOfEveryLevelAndTakesThemAllBack) {
    Platform::CriticalSection section;
    Platform::ConditionVariable changed;
    bool ready = false; // guarded by section

    section.Enter();
    // Held twice on purpose: if Wait let go of one level only, the other thread could not enter to
    // set ready and the loop would not end.
    section.Enter();
    std::thread other([&] {
        Platform::ScopedLock hold(section);
        ready = true;
        changed.WakeAll();
    });
    while (!ready)
        changed.Wait(section);
    other.join();

    EXPECT_TRUE(section.IsHeldByCaller());
    // One Leave must not free the section, which shows that Wait restored both levels.
    section.Leave();
    EXPECT_FALSE(OtherThreadCanEnter(section));
    section.Leave();
    EXPECT_TRUE(OtherThreadCanEnter(section));
}

TEST(ConditionVariable, ATimedWaitGivesUp) {
    Platform::CriticalSection section;
    Platform::ConditionVariable never;
    Platform::ScopedLock hold(section);
    bool woken = true;
    for (int attempt = 0; attempt < 10 && woken; ++attempt) // a wake may be spurious
        woken = never.WaitFor(section, 1);
    EXPECT_FALSE(woken);
    EXPECT_TRUE(section.IsHeldByCaller());
}

} // namespace
