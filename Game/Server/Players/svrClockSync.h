// The clock synchronisation of one client: ten rounds of PackClockSync and its reply measure the
// latency, and from it the offset between the client's clock and the server's game time. Pings later
// measure how far the client's clock has drifted from that offset. All times are milliseconds.
#pragma once

#include <array>
#include <cstdint>

class svrClockSync {
public:
    static constexpr int32_t kRounds = 10;

    // The handshake was accepted at server time `nowMs`: the first round starts.
    void Start(int32_t nowMs);

    // One PackClockSync arrived at server time `receiveMs`, carrying the client's time; `lastTickMs` is
    // the length of the server's previous tick. True once the last round is done, which also sets the
    // latency and the offset. The caller replies with (receiveMs, lastTickMs) in every round.
    bool AddRound(int32_t receiveMs, int32_t lastTickMs, uint32_t clientMs);

    // A PackPingReply with the client's time arrived at server time `nowMs`.
    void OnPingReply(int32_t nowMs, int32_t lastTickMs, uint32_t clientMs);

    int32_t GetLatency() const { return latency; }
    int32_t GetClockOffset() const { return clockOffset; }
    int32_t GetClockDrift() const { return clockDrift; }
    int32_t GetRound() const { return round; }

private:
    // Half round trips, less the tick that the server spent before it read each packet.
    std::array<int32_t, kRounds> samples{};
    int32_t latency = 0;
    // The client's time of the current round until the last round, then the offset.
    int32_t clockOffset = 0;
    int32_t lastSendMs = 0;
    int32_t round = 0;
    int32_t clockDrift = 0;
};
