// The counts and scores of a player's end-of-game statistics in the order of their record, which holds
// the game time, a float, between the two: the tests fill and read a record field by field with them.
#pragma once

#include "Game/Server/Players/svrPlayer.h"

#include <array>
#include <cstdint>

namespace Tests {

inline std::array<uint32_t*, 21> StatisticsCounts(PlayerStatistics& s) {
    return {&s.numRecruited,
            &s.numTrained,
            &s.numBattleTrained,
            &s.numUpgraded,
            &s.maxUnitsNum,
            &s.producedNum,
            &s.killed,
            &s.lostUnits,
            &s.scrollsPicked,
            &s.scrollsUsed,
            &s.buildingsAcquired,
            &s.buildingsRemodeled,
            &s.buildingsLost,
            &s.spiritAvg,
            &s.spiritMax,
            &s.foodAvg,
            &s.foodMax,
            &s.moneyAvg,
            &s.moneyMax,
            &s.capAvg,
            &s.capMax};
}

inline std::array<uint32_t*, 6> StatisticsScores(PlayerStatistics& s) {
    return {&s.gameUnits, &s.gameScores, &s.unitScores, &s.economyScores, &s.battleScores, &s.apmAvg};
}

} // namespace Tests
