// Scroll zones: spawn points from the map that put a scroll on the map for the side while its spirit
// stands at the zone's level, and arm again when the scroll is picked up or, for the evil side, when
// it has lain there for the zone's lifetime.
#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Common/Units/wkIBaseUnit.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrScheduledEventKinds.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"

#include <memory>

namespace {

// The side's five scrolls: templates of these ids onwards.
constexpr uint32_t kGoodScrolls = 400;
constexpr uint32_t kEvilScrolls = 126;
constexpr int32_t kScrollKinds = 5;
constexpr float kMaxSpirit = 100.0f;

} // namespace

bool svrPlayer::UpdateScrollZones(uint32_t unitCount) {
    // A good side's level falls as its spirit rises.
    const float level = side == SideGood ? kMaxSpirit - GetSpirit() : GetSpirit();
    const uint32_t now = server.GetGameTimeMs();
    for (ScrollZone& zone : scrollZones) {
        if (level > zone.threshold || unitCount < zone.minUnits || !zone.armed ||
            !(zone.armedTime + static_cast<uint32_t>(zone.delay) < now))
            continue;
        const kaUnitTemplate* scroll = PickScroll(zone);
        if (!scroll || server.GetMap()->IsAreaOccupied(scroll->footprint, zone.cell, false))
            continue;
        const int32_t made = CreateUnit(scroll->id, zone.cell.x, zone.cell.y, -1, 0.0f, -1.0f, 0.0f, 0.0f, -1,
                                        -1, kOwnSide, kOwnSide);
        if (side != SideGood) {
            zone.spawnedUnit = made;
            zone.spawnTime = now;
        }
        zone.armed = false;
        break;
    }
    return true;
}

const kaUnitTemplate* svrPlayer::PickScroll(const ScrollZone& zone) const {
    const kaUnitTemplateManager& templates = *server.GetUnitTemplates();
    if (!zone.templateNames.IsEmpty()) {
        const auto pick = static_cast<uint32_t>(svrRandom::Next()) % zone.templateNames.GetCount();
        return templates.FindByName(zone.templateNames[pick], false);
    }
    const uint32_t first = side == SideGood ? kGoodScrolls : kEvilScrolls;
    return templates.FindById(first + static_cast<uint32_t>(svrRandom::Next() % kScrollKinds));
}

void svrPlayer::ExpireScrollZones() {
    if (side != SideEvil)
        return;
    const uint32_t now = server.GetGameTimeMs();
    for (ScrollZone& zone : scrollZones) {
        if (zone.spawnedUnit == -1 || !(static_cast<uint32_t>(zone.lifetime) + zone.spawnTime < now))
            continue;
        server.ScheduleEvent(std::make_unique<svrScheduledEvent_KillUnit>(zone.spawnedUnit, -1, false));
        zone.spawnedUnit = -1;
        zone.spawnTime = 0;
        zone.armed = true;
        zone.armedTime = now;
    }
}

void svrPlayer::ActivateScrollZone(int32_t packedCell) {
    const auto packed = static_cast<uint32_t>(packedCell);
    const UnitCell cell = {static_cast<int16_t>(packed & 0xFFFFu), static_cast<int16_t>(packed >> 16)};
    const uint32_t now = server.GetGameTimeMs();
    for (ScrollZone& zone : scrollZones)
        if (zone.cell == cell && zone.delay > 0) {
            zone.armed = true;
            zone.armedTime = now;
        }
}
