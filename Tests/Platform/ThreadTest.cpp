/*
 * Starts threads through Platform::Thread and checks their result, id and priority, using atomics
 * to pass values and signals between the two sides.
 */
#include "Platform/Thread.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>

namespace {

TEST(Thread, JoinGivesTheBodysResultAndTheIdIsTheThreads) {
    std::atomic<Platform::ThreadId> seen{0};
    Platform::Thread thread([&] {
        seen = Platform::CurrentThreadId();
        return 42;
    });
    EXPECT_NE(thread.GetId(), Platform::CurrentThreadId());
    EXPECT_EQ(thread.Join(), 42);
    EXPECT_EQ(seen, thread.GetId());
}

TEST(Thread, APriorityBelowNormalIsGranted) {
    std::atomic<bool> started{false};
    std::atomic<bool> lowered{false};
    std::atomic<bool> measured{false};
    std::atomic<int> before{0};
    std::atomic<int> after{0};
    Platform::Thread thread([&] {
        before = getpriority(PRIO_PROCESS, 0);
        started = true;
        // Keeps the thread alive until its priority has been changed, so both readings come from
        // the same running thread.
        while (!lowered)
            ;
        after = getpriority(PRIO_PROCESS, 0);
        measured = true;
        return 0;
    });
    while (!started)
        ;
    EXPECT_TRUE(thread.SetPriority(Platform::ThreadPriority::BelowNormal));
    lowered = true;
    thread.Join();
    ASSERT_TRUE(measured);
    // The nice value rises by 5 but stops at 19: 0 becomes 5, and 16 becomes 19.
    EXPECT_EQ(after, std::min(before + 5, 19));
    // A joined thread has no priority left to set.
    EXPECT_FALSE(thread.SetPriority(Platform::ThreadPriority::Normal));
}

} // namespace
