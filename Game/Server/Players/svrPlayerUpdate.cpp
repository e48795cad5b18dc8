// The player's tick: its units, its food and spirit, the statistics message and the statistics samples.
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Common/Util/kaFloatToInt.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>
#include <cmath>

namespace {

// Seconds between two statistics samples.
constexpr float kStatisticsPeriod = 8.0f;
// Seconds between two passes over the scroll zones.
constexpr float kScrollZonePeriod = 4.0f;
// The template's food use is per 100000 of a second's upkeep.
constexpr float kFoodUseScale = 100000.0f;

uint32_t Ceil(float value) {
    return kaFloatToInt<uint32_t>(std::ceil(value));
}

uint32_t Floor(float value) {
    return kaFloatToInt<uint32_t>(std::floor(value));
}

} // namespace

void svrPlayer::Update(float dt) {
    if (state != kInGame || !server.IsGameRunning())
        return;
    const UnitTally tally = UpdateUnits(dt);
    if (GetPlayerType() != static_cast<uint32_t>(PlayerType::Spawner)) {
        UpdateResources(dt, tally);
        UpdateScrollZoneTimer(dt, tally.count);
    }
    statsTimer += dt;
    if (statsTimer > kStatisticsPeriod)
        SampleStatistics();
}

// Units are walked in id order. When an update adds or removes units the walk starts again from the
// first, and what it had counted so far is dropped, so that each unit counts once.
svrPlayer::UnitTally svrPlayer::UpdateUnits(float dt) {
    UnitTally tally;
    auto it = units.begin();
    while (it != units.end()) {
        kaServerUnit& unit = *it->second;
        if (unit.GetTemplate()->spirit > 0)
            CheckUnitConversion(&unit);
        unit.Update(dt);
        if (unitsChanged) {
            unitsChanged = false;
            tally = {};
            it = units.begin();
            continue;
        }
        if (!(unit.GetCell() == unit.GetLastReportedCell())) {
            unit.SetLastReportedCell(unit.GetCell());
            UpdateFogOfWar(unit);
        }
        const kaUnitTemplate& unitTemplate = *unit.GetTemplate();
        if (unitTemplate.spirit != 0) {
            tally.spiritSum += unit.GetSpirit();
            ++tally.count;
            if (dt > 0)
                tally.foodUse += unitTemplate.foodUse * foodMul / (dt * kFoodUseScale);
        }
        ++it;
    }
    return tally;
}

void svrPlayer::UpdateResources(float dt, const UnitTally& tally) {
    SetCap(static_cast<int32_t>(tally.count));
    SetFood(std::max(GetFood() - tally.foodUse, 0.0f));
    specialCountdown -= dt;
    if (tally.count > 0) {
        SetSpirit(tally.spiritSum / static_cast<float>(tally.count));
        DecideSpecialUnit();
    }
    if (statsDirty) {
        kaNetPacket packet;
        Send(BuildPackPlayerStats(packet, id, GetMoney(), GetSpirit(), GetFood(),
                                  static_cast<uint32_t>(GetMaxCap()), static_cast<uint32_t>(GetCap())));
        statsDirty = false;
    }
}

void svrPlayer::UpdateScrollZoneTimer(float dt, uint32_t unitCount) {
    scrollZoneTimer += dt;
    if (!(scrollZoneTimer > kScrollZonePeriod))
        return;
    UpdateScrollZones(unitCount);
    scrollZoneTimer = 0;
    ExpireScrollZones();
}

void svrPlayer::SampleStatistics() {
    PlayerStatistics& s = statistics;
    s.capMax = std::max(s.capMax, static_cast<uint32_t>(GetMaxCap()));
    s.foodMax = std::max(s.foodMax, Ceil(GetFood()));
    s.moneyMax = std::max(s.moneyMax, Ceil(GetMoney()));
    // The evil side's best is its lowest spirit.
    if (side == SideEvil)
        s.spiritMax = std::min(s.spiritMax, Floor(GetSpirit()));
    else
        s.spiritMax = std::max(s.spiritMax, Ceil(GetSpirit()));
    s.moneyAvg += Ceil(GetMoney());
    s.spiritAvg += Ceil(GetSpirit());
    s.foodAvg += Ceil(GetFood());
    s.capAvg += static_cast<uint32_t>(GetCap());
    s.maxUnitsNum = std::max(s.maxUnitsNum, CountFieldUnits());
    statsTimer = 0;
}

uint32_t svrPlayer::CountFieldUnits() const {
    return static_cast<uint32_t>(std::count_if(units.begin(), units.end(), [](const auto& entry) {
        const kaServerUnit& unit = *entry.second;
        return !unit.IsStatic() && !unit.IsTurret() && !unit.IsAngel();
    }));
}
