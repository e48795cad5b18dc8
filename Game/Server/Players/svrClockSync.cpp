/*
 * Ten timed exchanges are averaged into a latency, and the last of them also fixes the clock
 * offset; later ping replies measure drift against that offset.
 */
#include "Game/Server/Players/svrClockSync.h"

#include <numeric>

void svrClockSync::Start(int32_t nowMs) {
    round = 0;
    lastSendMs = nowMs;
}

bool svrClockSync::AddRound(int32_t receiveMs, int32_t lastTickMs, uint32_t clientMs) {
    // round is -1 once the last round is done, so a further packet returns true and changes
    // nothing.
    if (round < 0 || round >= kRounds)
        return round < 0;
    clockOffset = static_cast<int32_t>(clientMs);
    // Sent at 1000 and received at 1130 after a 30 ms tick: (1130 - 30 - 1000) / 2 = 50.
    samples[round] = (receiveMs - lastTickMs - lastSendMs) / 2;
    lastSendMs = receiveMs;
    if (++round < kRounds)
        return false;
    const int32_t sum = std::accumulate(samples.begin(), samples.end(), 0);
    latency = sum < 0 ? 0 : sum / kRounds;
    // The client's clock may read anything: the difference wraps around 32 bits, as its readings do.
    clockOffset = static_cast<int32_t>(static_cast<uint32_t>(receiveMs) - static_cast<uint32_t>(lastTickMs) -
                                       static_cast<uint32_t>(clockOffset) - static_cast<uint32_t>(latency));
    round = -1;
    return true;
}

void svrClockSync::OnPingReply(int32_t nowMs, int32_t lastTickMs, uint32_t clientMs) {
    clockDrift = static_cast<int32_t>(static_cast<uint32_t>(nowMs) - static_cast<uint32_t>(lastTickMs) -
                                      static_cast<uint32_t>(clockOffset) - clientMs);
}
