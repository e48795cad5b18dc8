/*
 * Checks the timer running freely, held and moved by hand, as a source of repeating periods, and
 * as a millisecond count. GetTime1 and GetTime2 are expected to read the same clock. Tests that
 * need exact readings call Hold first, since Advance is then the only thing that moves the time;
 * the millisecond test leaves the clock running and allows for that.
 */
#include "Engine/Core/wkCoreTimer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(CoreTimer, RunsForwardOnItsOwn) {
    wkCoreTimer timer;
    double last = timer.GetTime1();
    EXPECT_GE(last, 0.0);
    for (int i = 0; i < 1000; ++i) {
        // Compares GetTime2 with a first reading from GetTime1, so both must run on one time line.
        // Equal readings pass, as the clock may not tick between calls.
        const double now = timer.GetTime2();
        EXPECT_GE(now, last);
        last = now;
    }
}

TEST(CoreTimer, AHeldClockMovesOnlyByHand) {
    wkCoreTimer timer;
    timer.Hold();
    const double held = timer.GetTime1();
    EXPECT_EQ(timer.GetTime2(), held);

    timer.Advance(0.25);
    EXPECT_EQ(timer.GetTime1(), held + 0.25);
    EXPECT_EQ(timer.GetTime2(), held + 0.25);
    // Negative, NaN and infinite amounts must leave the reading as it was.
    for (double amount : {-1.0, std::nan(""), std::numeric_limits<double>::infinity()})
        timer.Advance(amount);
    EXPECT_EQ(timer.GetTime1(), held + 0.25) << "the clock never goes back or jumps to no time";
    timer.Hold();
    EXPECT_EQ(timer.GetTime1(), held + 0.25) << "holding again keeps the reading";
}

TEST(CoreTimer, APeriodRunsItsTenthsOfASecondFromItsStart) {
    wkCoreTimer timer;
    timer.Hold();
    // The number is both the period's length in tenths of a second and what tells it from others.
    // A true answer restarts it, so 4 is not due after 0.35 s but is after 0.45 s.
    EXPECT_TRUE(timer.IsPeriodDue(4)) << "never started";
    EXPECT_FALSE(timer.IsPeriodDue(4)) << "started again by the answer";
    timer.Advance(0.35);
    EXPECT_FALSE(timer.IsPeriodDue(4));
    timer.Advance(0.1);
    EXPECT_TRUE(timer.IsPeriodDue(4)) << "0.45 s have passed";
    // Starts period 6 without asking it. After 0.5 s it is short of its 0.6 s, while 5 was never
    // started and is due at once; another 0.15 s makes 0.65 s.
    timer.Signal(6);
    timer.Advance(0.5);
    EXPECT_FALSE(timer.IsPeriodDue(6)) << "Signal starts it";
    EXPECT_TRUE(timer.IsPeriodDue(5)) << "periods are apart";
    timer.Advance(0.15);
    EXPECT_TRUE(timer.IsPeriodDue(6));
    EXPECT_TRUE(timer.IsPeriodDue(0));
    EXPECT_TRUE(timer.IsPeriodDue(0)) << "a period of no length is always due";
}

TEST(CoreTimer, MillisecondsWrapLikeAnUnsignedCount) {
    wkCoreTimer timer;
    timer.Advance(0.0);
    const double start = timer.GetTime1();
    // Lands 1.5 ms past a whole second: a start of 0.2 leads to 2.0015 s, which counts as 2001 ms.
    // The extra half millisecond keeps rounding from dropping the count to 2000.
    timer.Advance(std::ceil(start) + 1.0 - start + 0.0015);
    const auto seconds = static_cast<uint32_t>(timer.GetTime1());
    EXPECT_EQ(static_cast<uint32_t>(timer.GetTimeMs()), seconds * 1000u + 1u);

    // 2^32 ms on from here the count is where it was, as a 32-bit counter would be.
    const auto before = static_cast<uint32_t>(timer.GetTimeMs());
    timer.Advance(4294967.296);
    const auto after = static_cast<uint32_t>(timer.GetTimeMs());
    // Unsigned subtraction read as signed gives the short distance even across the wrap: from
    // 4294967295 to 0 is 1. One millisecond is allowed because the clock is still running.
    EXPECT_LE(std::abs(static_cast<int32_t>(after - before)), 1);
}

} // namespace
