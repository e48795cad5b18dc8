// The ten rounds that measure a client's latency and clock offset.
#include "Game/Server/Players/svrClockSync.h"

#include <gtest/gtest.h>

namespace {

// Runs ten rounds whose server times advance by `stepMs`, with the client's clock `aheadMs` ahead.
svrClockSync Synchronise(int32_t startMs, int32_t stepMs, int32_t tickMs, int32_t aheadMs) {
    svrClockSync sync;
    sync.Start(startMs);
    for (int32_t round = 1; round <= svrClockSync::kRounds; ++round) {
        const int32_t now = startMs + round * stepMs;
        EXPECT_EQ(sync.AddRound(now, tickMs, static_cast<uint32_t>(now - stepMs / 2 + aheadMs)),
                  round == svrClockSync::kRounds)
            << "round " << round;
    }
    return sync;
}

TEST(ClockSync, TenRoundsGiveTheLatencyAndTheOffset) {
    // Each round trip takes 100 ms, of which the server's tick took 20 before it read the packet.
    const svrClockSync sync = Synchronise(1000, 100, 20, 5000);
    EXPECT_EQ(sync.GetLatency(), 40);
    // receive - tick - client time - latency, in the last round: 2000 - 20 - (1950 + 5000) - 40.
    EXPECT_EQ(sync.GetClockOffset(), -5010);
    EXPECT_EQ(sync.GetRound(), -1);
}

TEST(ClockSync, RoundTripsShorterThanATickGiveNoNegativeLatency) {
    EXPECT_EQ(Synchronise(0, 10, 100, 0).GetLatency(), 0);
}

TEST(ClockSync, APingMeasuresTheDriftFromTheOffset) {
    svrClockSync sync = Synchronise(1000, 100, 20, 5000);
    sync.OnPingReply(10000, 20, 14990);
    EXPECT_EQ(sync.GetClockDrift(), 10000 - 20 + 5010 - 14990);
}

} // namespace
