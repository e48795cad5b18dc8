/*
 * Creates units for a mission and passes named events to the scripted sides. The LowLevelInit
 * methods store the parsed values and accept the operator even where they log a missing one, so
 * Execute has to cope with empty names and a count of 0. The two operators that make units choose
 * a random cell and end in CreateFresh. The two zone operators share ForEachScriptedSide and leave
 * the work on the units to the sides. Units, players, templates and the map are looked up at each
 * run and may be missing.
 */
#include "Game/Server/Script/svrScriptOperatorSpawn.h"

#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrDummyPlayer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Script/svrScriptLog.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <functional>

using namespace ScriptOperator;

namespace {

// Fixed places for the log entries, independent of where the calls stand in this file.
constexpr ScriptLog::Where kCreateNoUnit{"Game\\Server\\svrScriptOperatorCreateUnit", 40,
                                         "svrScriptOperatorCreateUnit::Execute"};
constexpr ScriptLog::Where kSpawnNoArea{"Game\\Server\\svrScriptOperatorSpawnUnits", 31,
                                        "svrScriptOperatorSpawnUnits::LowLevelInit"};
constexpr ScriptLog::Where kSpawnNoCount{"Game\\Server\\svrScriptOperatorSpawnUnits", 32,
                                         "svrScriptOperatorSpawnUnits::LowLevelInit"};
constexpr ScriptLog::Where kSpawnNoPlayer{"Game\\Server\\svrScriptOperatorSpawnUnits", 39,
                                          "svrScriptOperatorSpawnUnits::Execute"};
constexpr ScriptLog::Where kChangeSideNoEvent{"Game\\Server\\svrScriptOperatorChangeSide", 24,
                                              "svrScriptOperatorChangeSide::LowLevelInit"};

// "create_unit" offsets run from -kOffsetReach to kOffsetReach - 1 cells.
constexpr int32_t kOffsetReach = 15;
// The population player, who gets the units of "create_unit".
constexpr uint8_t kPopulationId = 0;
// Compared with the template's baseCat, so the spelling and case must match the catalogue's
// exactly.
constexpr const char* kAirborne = "Airborne";

// A fresh unit as a player makes it: the defaults of the creation call.
int32_t CreateFresh(svrPlayer& player, const kaUnitTemplate& unitTemplate, UnitCell cell) {
    // Keeps the long list of defaults in one place, so that both operators make units alike.
    // Neither caller uses the result.
    return player.CreateUnit(unitTemplate.id, cell.x, cell.y, -1, 0.0f, -1.0f, 0.0f, 0.0f, -1,
                             svrPlayer::kNoHistory, svrPlayer::kOwnSide, svrPlayer::kOwnSide);
}

// Every scripted side among the players of ids 0, 1, 2 ... up to the first id that none holds.
void ForEachScriptedSide(const std::function<void(svrDummyPlayer&)>& visit) {
    const svrServer& server = Server();
    // The counter is wider than the id on purpose: a uint8_t would wrap from 255 to 0 and the loop
    // would never end.
    for (uint32_t id = 0; id <= UINT8_MAX; ++id) {
        svrPlayer* player = server.FindPlayer(static_cast<uint8_t>(id));
        if (!player)
            return;
        // A player is visited only if its type says scripted and the cast succeeds. Others are
        // stepped over, and only an id without a player ends the walk.
        if (player->GetPlayerType() != static_cast<uint32_t>(PlayerType::Scripted))
            continue;
        if (auto* side = dynamic_cast<svrDummyPlayer*>(player))
            visit(*side);
    }
}

// The end is left out: for start 10 and end 13, a draw of 7 gives 10 + 7 % 3 = 11, and 13 never
// comes up. The end must be greater than the start, since equal bounds would divide by zero. The
// caller checks this.
int16_t RandomIn(int16_t start, int16_t end) {
    return static_cast<int16_t>(start + svrRandom::Next() % (end - start));
}

} // namespace

svrScriptOperatorCreateUnit::svrScriptOperatorCreateUnit() {
    DeclareParam("trigger", "");
}

bool svrScriptOperatorCreateUnit::LowLevelInit(const svrScriptValues& values) {
    triggerName = values[0];
    return true;
}

bool svrScriptOperatorCreateUnit::Execute() {
    kaServerUnit* local = g_scriptManager.GetLocalUnit();
    if (!local) {
        ScriptLog::Error(kCreateNoUnit);
        return true;
    }
    const UnitCell at = local->GetCell();
    // For a draw of 47 the offset is 47 % 30 - 15 = 2. Each axis has its own draw, so the cells
    // form a square around the unit, with its own cell among them.
    const int32_t dx = svrRandom::Next() % (2 * kOffsetReach) - kOffsetReach;
    const int32_t dy = svrRandom::Next() % (2 * kOffsetReach) - kOffsetReach;
    svrServer& server = Server();
    // The new unit is not a copy of the local one: the template is looked up by the base type's
    // name. An unknown name creates nothing, and the action goes on.
    const kaUnitTemplate* unitTemplate =
        server.GetUnitTemplates()->FindByName(local->GetTemplate()->baseType, false);
    if (!unitTemplate)
        return true;
    if (svrPlayer* population = server.FindPlayer(kPopulationId))
        CreateFresh(*population, *unitTemplate,
                    {static_cast<int16_t>(at.x + dx), static_cast<int16_t>(at.y + dy)});
    return true;
}

svrScriptOperatorSpawnUnits::svrScriptOperatorSpawnUnits() {
    DeclareParam("zone_name", "");
    DeclareParam("unit_template", "");
    DeclareParam("player", "0");
    DeclareParam("count", "0");
}

bool svrScriptOperatorSpawnUnits::LowLevelInit(const svrScriptValues& values) {
    areaName = values[0];
    templateName = values[1];
    player.Read(values[2]);
    count = Integer(values[3]);
    // Both entries are only warnings to the script's writer. An empty name goes to the map's
    // search in Execute like any other, and a count of 0 makes the loop there end at once.
    if (areaName.empty())
        ScriptLog::Error(kSpawnNoArea);
    if (count == 0)
        ScriptLog::Error(kSpawnNoCount);
    return true;
}

bool svrScriptOperatorSpawnUnits::Execute() {
    // Asked here only for the log entry, so that a missing player is reported even when the area
    // is unknown too. The area is then judged first: an unknown one stops the action, while a
    // missing player alone does not.
    if (!player.Find())
        ScriptLog::Error(kSpawnNoPlayer);
    svrServer& server = Server();
    wkIMap* map = server.GetMap();
    // A missing map counts as an unknown area. After the test below, the map pointer is therefore
    // known to be set.
    const int32_t area = map ? map->FindArea(areaName) : -1;
    if (area < 0)
        return false;
    svrPlayer* owner = player.Find();
    if (!owner)
        return true;
    UnitCell start, end;
    map->GetAreaRect(area, start, end);
    // The owner's side takes part in the search, so the owner must be known before the template.
    const kaUnitTemplate* unitTemplate =
        server.GetUnitTemplates()->FindByName(templateName, owner->GetSide() == SideEvil);
    if (!unitTemplate)
        return false;
    // An area without width or height has no cell to draw, and RandomIn needs a start below its
    // end.
    if (start.x >= end.x || start.y >= end.y)
        return true;
    const bool airborne = unitTemplate->baseCat == kAirborne;
    // Each place costs an attempt, but only a free one lowers the remainder. For a count of 3, two
    // blocked places mean 5 attempts, and a fully blocked area ends the loop after 6 instead of
    // holding the server up.
    for (int32_t remaining = count, attempts = 2 * count; remaining > 0 && attempts > 0; --attempts) {
        const int16_t x = RandomIn(start.x, end.x);
        const int16_t y = RandomIn(start.y, end.y);
        if (!map->IsPlaceBlocked(unitTemplate->footprint, {x, y}, airborne)) {
            CreateFresh(*owner, *unitTemplate, {x, y});
            --remaining;
        }
    }
    return true;
}

svrScriptOperatorSpawnZones::svrScriptOperatorSpawnZones() {
    DeclareParam("event_id", "");
    DeclareParam("goto_sx", "0");
    DeclareParam("goto_sz", "0");
    DeclareParam("goto_ex", "0");
    DeclareParam("goto_ez", "0");
    DeclareParam("run", "0");
    DeclareParam("destination_is_new_home", "0");
    DeclareParam("goto_area", "");
}

bool svrScriptOperatorSpawnZones::LowLevelInit(const svrScriptValues& values) {
    eventName = values[0];
    // The script's z values become the y of the cells.
    gotoStart = {TruncateToCell(Number(values[1])), TruncateToCell(Number(values[2]))};
    gotoEnd = {TruncateToCell(Number(values[3])), TruncateToCell(Number(values[4]))};
    run = Flag(values[5]);
    destinationIsNewHome = Flag(values[6]);
    gotoAreaName = values[7];
    // One positive number is enough: an end of (12, 0) with all else 0 counts as a goto. All zeros
    // without an area name mean that the units are sent nowhere.
    hasGoto = gotoStart.x > 0 || gotoStart.y > 0 || gotoEnd.x > 0 || gotoEnd.y > 0 || !gotoAreaName.empty();
    return true;
}

// Does its work once and then clears the name, which makes later calls return at once. A name that
// the map does not know, or a missing map, also uses up the one try. The rectangle from the
// numeric parameters then stays in force.
void svrScriptOperatorSpawnZones::ResolveGotoArea() {
    if (gotoAreaName.empty())
        return;
    hasGoto = true;
    if (const wkIMap* map = Server().GetMap()) {
        const int32_t area = map->FindArea(gotoAreaName);
        if (area != -1)
            map->GetAreaRect(area, gotoStart, gotoEnd);
    }
    gotoAreaName.clear();
}

bool svrScriptOperatorSpawnZones::Execute() {
    ForEachScriptedSide([&](svrDummyPlayer& side) {
        // Called inside the visit, so the map is asked only when there is a scripted side to tell.
        // From the second side on the call does nothing, and all sides get the same rectangle.
        ResolveGotoArea();
        side.OnSpawnEvent(eventName, hasGoto, gotoStart, gotoEnd, run, destinationIsNewHome);
    });
    return true;
}

svrScriptOperatorChangeSide::svrScriptOperatorChangeSide() {
    DeclareParam("event_id", "");
    DeclareParam("player_id", "1");
}

bool svrScriptOperatorChangeSide::LowLevelInit(const svrScriptValues& values) {
    eventName = values[0];
    player.Read(values[1]);
    if (eventName.empty())
        ScriptLog::Error(kChangeSideNoEvent);
    return true;
}

bool svrScriptOperatorChangeSide::Execute() {
    // The id is passed on as it was read, and no player is looked up here.
    ForEachScriptedSide([&](svrDummyPlayer& side) { side.OnChangeSideEvent(eventName, player.id); });
    return true;
}
