// The end of a human player's game: its statistics sums become averages, its units left on the field
// count, the three scores and their total are worked out, and the record goes to the online statistics.
#include "Game/Common/Util/kaFloatToInt.h"
#include "Game/Server/Core/svrOnlineStats.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrNetworkPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Seconds of play between two samples of the sums (svrPlayerUpdate.cpp).
constexpr float kSampleSeconds = 8.0f;
constexpr float kMinuteSeconds = 60.0f;
constexpr uint32_t kMaxSpiritAverage = 100;

// ceil(value x scale / seconds), worked out in f32. A game that ended before any time ran has no
// average.
uint32_t PerSeconds(uint32_t value, float scale, float seconds) {
    if (!(seconds > 0))
        return 0;
    return kaFloatToInt<uint32_t>(std::ceil(static_cast<float>(value) * scale / seconds));
}

} // namespace

void svrNetworkPlayer::SubmitStatistics() {
    PlayerStatistics& s = statistics;
    s.gameTime = static_cast<float>(server.GetGameStatsTimer().GetTotal());
    const float t = s.gameTime;

    s.gameUnits += static_cast<uint32_t>(std::count_if(units.begin(), units.end(), [](const auto& entry) {
        return !entry.second->IsStatic() && !entry.second->IsTurret();
    }));
    AddScore(static_cast<int32_t>(s.gameUnits));

    s.moneyAvg = std::min(PerSeconds(s.moneyAvg, kSampleSeconds, t), s.moneyMax);
    s.spiritAvg = std::min(PerSeconds(s.spiritAvg, kSampleSeconds, t), kMaxSpiritAverage);
    s.foodAvg = std::min(PerSeconds(s.foodAvg, kSampleSeconds, t), s.foodMax);
    s.capAvg = std::min(PerSeconds(s.capAvg, kSampleSeconds, t), s.capMax);
    s.apmAvg = PerSeconds(s.apmAvg, kMinuteSeconds, t);

    s.economyScores += kaFloatToInt<uint32_t>(std::ceil(GetMoney())) + s.moneyMax;
    s.unitScores = 100 * s.numRecruited + 50 * s.numTrained + 10 * s.producedNum + 5 * s.gameUnits;
    const int64_t battle = 5 * (2 * int64_t{s.killed} - int64_t{s.buildingsLost} - int64_t{s.lostUnits} +
                                int64_t{s.scrollsUsed});
    s.battleScores =
        static_cast<uint32_t>(std::clamp<int64_t>(battle, 0, std::numeric_limits<uint32_t>::max()));
    s.gameScores = s.battleScores + s.unitScores + s.economyScores;

    server.GetOnlineStats().SetPlayerResults(*this, s);
}
