/*
 * Drives kaScaledTimer with a clock that moves only when a test moves it, so the expected times
 * can be worked out by hand. A timer remembers a reading when it is made; Tick multiplies the time
 * since then by the speed, stores it as the delta and adds it to the total. The tests then look at
 * what happens between ticks, at speed changes, at a clock that jumps back, at saving and loading,
 * and at a timer that runs on another timer.
 */
#include "Game/Common/Util/kaScaledTimer.h"

#include "Tests/Support/ManualClock.h"

#include "Tests/Game/Common/Units/MemoryStream.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using Reading = kaScaledTimer::Reading;

using Tests::MemoryStream;

class ScaledTimer : public testing::Test {
protected:
    // Each test gets a fresh clock. It starts away from zero, so a timer that forgot its first
    // reading would show up with 100 s too many.
    Tests::ManualClock clock{100.0};
};

TEST_F(ScaledTimer, EachTickAddsSpeedTimesTheElapsedTime) {
    // Steps of 1/8 s stay exact on a clock that reads 100 s.
    kaScaledTimer timer(clock, Reading::Time1, 2.0);
    clock.Advance(0.125);
    timer.Tick();
    EXPECT_EQ(timer.GetDelta(), 0.25);
    clock.Advance(0.125);
    timer.Tick();
    EXPECT_EQ(timer.GetDelta(), 0.25);
    EXPECT_EQ(timer.GetTotal(), 0.5);
    // Now gives the plain reading of the clock, not the scaled total.
    EXPECT_EQ(timer.Now(), clock.GetTime1());
}

TEST_F(ScaledTimer, ASpeedBelowZeroOrNotANumberStandsStill) {
    // NaN compares false with everything, so a bare test for speed below zero would let it
    // through. All three speeds end up as 0, from the constructor and from SetSpeed alike.
    for (double speed : {-1.0, -DBL_MAX, std::nan("")}) {
        kaScaledTimer timer(clock, Reading::Time1, speed);
        EXPECT_EQ(timer.GetSpeed(), 0.0);
        clock.Advance(5.0);
        timer.Tick();
        timer.SetSpeed(speed);
        clock.Advance(5.0);
        timer.Tick();
        EXPECT_EQ(timer.GetTotal(), 0.0) << speed;
    }
}

TEST_F(ScaledTimer, FollowsTheReadingItWasGiven) {
    kaScaledTimer first(clock, Reading::Time1, 1.0);
    kaScaledTimer second(clock, Reading::Time2, 1.0);
    clock.SetTime1(103.0);
    clock.SetTime2(101.5);
    first.Tick();
    second.Tick();
    EXPECT_DOUBLE_EQ(first.GetTotal(), 3.0);
    EXPECT_DOUBLE_EQ(second.GetTotal(), 1.5);
}

TEST_F(ScaledTimer, NowMsCountsTheTimeSinceTheLastTick) {
    kaScaledTimer timer(clock, Reading::Time1, 2.0);
    clock.Advance(1.0);
    timer.Tick();
    clock.Advance(0.25);
    // The total of 2 x 1 s and the pending 2 x 0.25 s make 2.5 s. Asking for it does not move the
    // pending part into the total.
    EXPECT_EQ(timer.NowMs(), 2500u);
    EXPECT_DOUBLE_EQ(timer.GetTotal(), 2.0);
}

TEST_F(ScaledTimer, NowMsKeepsTheLowBitsOfLongTimes) {
    // Fifty days are 4,320,000,000 ms, more than 32 bits hold, so NowMs wraps to 25,032,704
    // instead of stopping at the maximum.
    constexpr double kFiftyDays = 50.0 * 24 * 3600;
    kaScaledTimer timer(clock, Reading::Time1, 1.0);
    clock.Advance(kFiftyDays);
    const uint64_t ms = static_cast<uint64_t>(kFiftyDays * 1000);
    EXPECT_EQ(timer.NowMs(), static_cast<uint32_t>(ms));
}

TEST_F(ScaledTimer, ChangingTheSpeedDropsThePendingInterval) {
    kaScaledTimer timer(clock, Reading::Time1, 1.0);
    clock.Advance(1.0);
    // Setting the speed it already has drops nothing: the pending second still counts at the next
    // tick.
    timer.SetSpeed(1.0);
    timer.Tick();
    EXPECT_DOUBLE_EQ(timer.GetTotal(), 1.0);

    clock.Advance(1.0);
    // This is a real change, so the second before it is lost and the total stays at 1.
    timer.SetSpeed(0.0); // a pause
    clock.Advance(1.0);
    timer.Tick();
    timer.SetSpeed(1.0); // resumes without a jump
    clock.Advance(0.5);
    timer.Tick();
    EXPECT_DOUBLE_EQ(timer.GetTotal(), 1.5);
}

TEST_F(ScaledTimer, AClockThatWrapsNeverGoesBackwards) {
    clock.SetTime1(DBL_MAX / 2);
    kaScaledTimer timer(clock, Reading::Time1, 1.0);
    clock.SetTime1(1.0);
    timer.Tick();
    EXPECT_GT(timer.GetDelta(), 0.0);
    // The interval is taken as the way up to DBL_MAX plus the new reading, which keeps it
    // positive.
    EXPECT_DOUBLE_EQ(timer.GetDelta(), 1.0 + (DBL_MAX - DBL_MAX / 2));
    // In milliseconds the total is far beyond 64 bits, so it saturates at INT64_MAX, whose low 32
    // bits are all set.
    EXPECT_EQ(timer.NowMs(), static_cast<uint32_t>(INT64_MAX));
}

TEST_F(ScaledTimer, ResetStartsAgainFromNow) {
    kaScaledTimer timer(clock, Reading::Time1, 1.0);
    clock.Advance(3.0);
    timer.Tick();
    timer.Reset();
    EXPECT_EQ(timer.GetTotal(), 0.0);
    EXPECT_EQ(timer.GetDelta(), 0.0);
    clock.Advance(0.5);
    timer.Tick();
    EXPECT_DOUBLE_EQ(timer.GetTotal(), 0.5);
}

TEST_F(ScaledTimer, ARestoredTimerCountsOnlyTheTimeSinceTheLoad) {
    kaScaledTimer saved(clock, Reading::Time1, 2.0);
    clock.Advance(3.0);
    saved.Tick();
    MemoryStream out;
    saved.Serialize(out);
    // Two doubles, the total and the speed. The delta is not stored and is 0 after a load.
    ASSERT_EQ(out.Bytes().size(), 16u);

    clock.Advance(100.0);
    kaScaledTimer restored(clock, Reading::Time1, 1.0);
    // Neither these 7 s nor the 100 s before them may count: loading takes the current reading as
    // the new start. The half second afterwards adds 2 x 0.5 to the 6 loaded.
    clock.Advance(7.0);
    MemoryStream in(out.Bytes());
    restored.Serialize(in);
    EXPECT_DOUBLE_EQ(restored.GetTotal(), 6.0);
    EXPECT_EQ(restored.GetSpeed(), 2.0);
    EXPECT_EQ(restored.GetDelta(), 0.0);

    clock.Advance(0.5);
    restored.Tick();
    EXPECT_DOUBLE_EQ(restored.GetTotal(), 7.0);
}

TEST_F(ScaledTimer, AStreamThatEndsHalfWayLeavesTheTimerAsItWas) {
    kaScaledTimer timer(clock, Reading::Time1, 1.0);
    clock.Advance(2.0);
    timer.Tick();
    const double total = 5.0;
    std::vector<uint8_t> half(sizeof total);
    std::memcpy(half.data(), &total, sizeof total);
    MemoryStream in(half);
    // The stream holds a total of 5 but no speed. The timer still shows 2 afterwards, so nothing
    // may be taken over before both values are read.
    EXPECT_THROW(timer.Serialize(in), wkFileException_EOF);
    EXPECT_DOUBLE_EQ(timer.GetTotal(), 2.0);
}

TEST_F(ScaledTimer, OnAParentItReadsTheParentsScaledTime) {
    kaScaledTimer game(clock, Reading::Time1, 2.0);
    clock.Advance(1.0);
    game.Tick();
    clock.Advance(0.5);
    kaScaledTimer every(game, 1.0);
    EXPECT_DOUBLE_EQ(every.Now(), 3.0); // the parent's total 2 plus 2 x 0.5 since its last tick

    clock.Advance(0.5);
    game.Tick();
    every.Tick();
    // The parent went from 3 to 4 since this timer was made, and its own speed is 1.
    EXPECT_DOUBLE_EQ(every.GetDelta(), 1.0);

    // With the parent's speed as its own, the game speed acts twice.
    every.SetSpeed(game.GetSpeed());
    clock.Advance(1.0);
    game.Tick();
    every.Tick();
    // The parent moves 2 x 1 s, and this timer doubles that again.
    EXPECT_DOUBLE_EQ(every.GetDelta(), 4.0);

    // A pause, as the script's clock sees it on the next server tick.
    game.SetSpeed(0.0);
    clock.Advance(1.0);
    game.Tick();
    every.SetSpeed(game.GetSpeed());
    every.Tick();
    EXPECT_EQ(every.GetDelta(), 0.0);
    // The deltas 1 and 4; the paused second added nothing.
    EXPECT_DOUBLE_EQ(every.GetTotal(), 5.0);
}

} // namespace
