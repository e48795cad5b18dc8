/*
 * Tests whether units stand near each other and can hand the unit found to the children through
 * the manager's target and local unit ids. FindAround offers the units of the nine sectors around
 * a cell and stops at the first that the condition's predicate accepts, so the result is the first
 * in search order, not the nearest. The see_unit test runs under whatever event is dispatched, and
 * the two unit_at tests when a walk finishes. The first-time test searches nothing: it compares
 * the two units that its event carries. Ids are set before the children run, so that they already
 * see them.
 */
#include "Game/Server/Script/svrScriptConditionProximity.h"

#include "Engine/Api/wkIMap.h"
#include "Game/Common/Util/kaFloatToInt.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using Where = ScriptLog::Where;

// What Require reports when a unit is missing. The names and numbers are literals, so moving the
// code does not change them.
constexpr Where kSeeNoUnit{"Game\\Server\\svrScriptConditionSeeUnit", 51,
                           "svrScriptConditionSeeUnit::Execute"};
// Two entries for one method, so that the report tells which of the two units was missing.
constexpr Where kFirstTimeNoViewer{"Game\\Server\\svrScriptConditionSeeUnitFirstTime", 53,
                                   "svrScriptConditionSeeUnitFirstTime::Execute"};
constexpr Where kFirstTimeNoSeen{"Game\\Server\\svrScriptConditionSeeUnitFirstTime", 56,
                                 "svrScriptConditionSeeUnitFirstTime::Execute"};
constexpr Where kAtBuildingNoUnit{"Game\\Server\\svrScriptConditionUnitAtBuilding", 69,
                                  "svrScriptConditionUnitAtBuilding::Execute"};
constexpr Where kAtUnitNoUnit{"Game\\Server\\svrScriptConditionUnitAtUnit", 72,
                              "svrScriptConditionUnitAtUnit::Execute"};

using ScriptMatch::kAnySide;
using ScriptMatch::kAnyUnit;

// The first unit of the 3 x 3 sectors around the cell that `takes`, rows before columns, each sector's
// units in the map's order; null when none.
kaServerUnit* FindAround(UnitCell cell, const std::function<bool(kaServerUnit&)>& takes) {
    svrServer* server = g_scriptManager.GetServer();
    wkIMap* map = server ? server->GetMap() : nullptr;
    // Without a server or a map there is nothing to search, and callers take null as no match.
    if (!map)
        return nullptr;
    const wkMapSize size = map->GetSize();
    const int32_t columns = static_cast<int32_t>(size.width / kSectorCells);
    const int32_t rows = static_cast<int32_t>(size.height / kSectorCells);
    const int32_t sectorX = cell.x / kSectorCells;
    const int32_t sectorY = cell.y / kSectorCells;
    std::vector<wkIMapUnit*> listed;
    // These sectors bound the search whatever range the predicate allows: a unit beyond them is
    // never offered to it.
    for (int32_t y = sectorY - 1; y <= sectorY + 1; ++y) {
        for (int32_t x = sectorX - 1; x <= sectorX + 1; ++x) {
            // Neighbours over the map's edge are skipped. From sector (0, 0) on a map of at least
            // 2 x 2 sectors, four of the nine remain.
            if (x < 0 || y < 0 || x >= columns || y >= rows)
                continue;
            map->GetSectorUnits(listed, x, y);
            // An entry of the map whose id the server does not know is passed over, so `takes`
            // gets existing units only.
            for (wkIMapUnit* entry : listed)
                if (kaServerUnit* unit = server->GetUnit(static_cast<int32_t>(entry->GetId()));
                    unit && takes(*unit))
                    return unit;
        }
    }
    return nullptr;
}

// Squared distance on the ground between the world positions, in world units squared.
float GroundDistanceSquared(const kaServerUnit& a, const kaServerUnit& b) {
    const wkPoint3 pa = a.GetWorldPosition();
    const wkPoint3 pb = b.GetWorldPosition();
    // The height, y, is left out, so a unit on a hill is as near as one below it. Units 3 apart in
    // x and 4 apart in z give 25, to be compared with a squared range.
    const float dx = pb.x - pa.x;
    const float dz = pb.z - pa.z;
    return dx * dx + dz * dz;
}

// Wide enough for any two cells and any range.
int64_t Squared(int64_t value) {
    return value * value;
}

// The footprint's reach from the cell in which the unit stands, in cells, with one cell to spare.
float Reach(kaServerUnit& unit) {
    const UnitCell half = unit.GetFootprint();
    // A footprint of (3, 4) reaches 5 cells to its corner and 6 with the spare one; a footprint of
    // (0, 0) still reaches 1.
    return std::sqrt(static_cast<float>(Squared(half.x) + Squared(half.y))) + 1.0f;
}

} // namespace

// see_unit

svrScriptConditionSeeUnit::svrScriptConditionSeeUnit() {
    DeclareParam("unit_type", kAnyUnit);
    DeclareParam("unit_side", kAnySide);
    DeclareParam("target", "0");
    DeclareParam("range", "10");
}

bool svrScriptConditionSeeUnit::LowLevelInit(const svrScriptValues& values) {
    unitType = values[1];
    unitSide = g_scriptManager.StrToSide(values[2]);
    target = std::atoi(values[3].c_str()) != 0;
    range = static_cast<float>(std::atof(values[4].c_str()));
    return true;
}

bool svrScriptConditionSeeUnit::Execute() {
    const kaServerUnit* local = ScriptMatch::Require(g_scriptManager.GetLocalUnit(), kSeeNoUnit);
    if (!local)
        return false;
    const float rangeSquared = range * range;
    kaServerUnit* found = FindAround(local->GetCell(), [&](kaServerUnit& other) {
        // The local unit lies in the middle sector and would otherwise find itself. A camouflaged
        // unit is seen by its own side only. The not flag inverts the type alone, so side,
        // camouflage and distance still have to hold. The range is exclusive: with range 10 a unit
        // exactly 10 away is not seen.
        return other.GetId() != local->GetId() && ScriptMatch::SideMatches(other, unitSide) &&
               (!other.IsCamouflaged() || other.GetSide() == local->GetSide()) &&
               g_scriptManager.CheckUnitType(&other, unitType) != IsNot() &&
               GroundDistanceSquared(*local, other) < rangeSquared;
    });
    if (!found)
        return false;
    // Without the flag the event's own target stays in place for the children.
    if (target)
        g_scriptManager.SetTargetUnitId(static_cast<int32_t>(found->GetId()));
    return svrScriptCondition::Execute();
}

// see_unit_first_time

svrScriptConditionSeeUnitFirstTime::svrScriptConditionSeeUnitFirstTime() {
    DeclareParam("unit_type", kAnyUnit);
    DeclareParam("unit_side", kAnySide);
    DeclareParam("range", "10000");
}

bool svrScriptConditionSeeUnitFirstTime::LowLevelInit(const svrScriptValues& values) {
    unitType = values[1];
    unitSide = g_scriptManager.StrToSide(values[2]);
    range = static_cast<float>(std::atof(values[3].c_str()));
    g_scriptManager.EnableCondition(ScriptEventUnitSeen);
    return true;
}

bool svrScriptConditionSeeUnitFirstTime::Execute() {
    if (g_scriptManager.GetEventId() != ScriptEventUnitSeen)
        return false;
    // In this event the viewer is the target unit and the unit it sees is the local one. Side and
    // type are tested on the viewer.
    const kaServerUnit* viewer = ScriptMatch::Require(g_scriptManager.GetTargetUnit(), kFirstTimeNoViewer);
    if (!viewer)
        return false;
    const kaServerUnit* seen = ScriptMatch::Require(g_scriptManager.GetLocalUnit(), kFirstTimeNoSeen);
    // Inclusive, unlike "see_unit": a distance equal to the range still passes.
    if (!seen || GroundDistanceSquared(*viewer, *seen) > range * range)
        return false;
    // A wrong side fails whatever the not flag says. The type is compared with the template's own
    // name, so filter words are not expanded.
    if (!ScriptMatch::SideMatches(*viewer, unitSide) ||
        ScriptMatch::IsOfTemplate(*viewer, unitType) == IsNot())
        return false;
    return svrScriptCondition::Execute();
}

// unit_at_building

svrScriptConditionUnitAtBuilding::svrScriptConditionUnitAtBuilding() {
    DeclareParam("unit_type", kAnyUnit);
    DeclareParam("unit_side", kAnySide);
    DeclareParam("building_type", kAnyUnit);
    DeclareParam("building_side", kAnySide);
    DeclareParam("range", "0");
}

bool svrScriptConditionUnitAtBuilding::LowLevelInit(const svrScriptValues& values) {
    unitType = values[1];
    unitSide = g_scriptManager.StrToSide(values[2]);
    buildingType = values[3];
    buildingSide = g_scriptManager.StrToSide(values[4]);
    const float range = static_cast<float>(std::atof(values[5].c_str()));
    rangeSquared = range * range;
    g_scriptManager.EnableCondition(ScriptEventUnitFinished);
    return true;
}

bool svrScriptConditionUnitAtBuilding::Execute() {
    if (g_scriptManager.GetEventId() != ScriptEventUnitFinished)
        return false;
    const kaServerUnit* walker = ScriptMatch::Require(g_scriptManager.GetLocalUnit(), kAtBuildingNoUnit);
    if (!walker || !ScriptMatch::SideMatches(*walker, unitSide) ||
        ScriptMatch::IsOfTemplate(*walker, unitType) == IsNot())
        return false;
    const UnitCell at = walker->GetCell();
    // All in whole cells: the squared range is truncated before the footprint widens it.
    const int64_t range = kaFloatToInt<int64_t>(rangeSquared);
    kaServerUnit* found = FindAround(at, [&](kaServerUnit& building) {
        // Only static units count as buildings. Their type is a literal template name and, unlike
        // the walker's, is not inverted by the not flag.
        if (!building.IsStatic() || !ScriptMatch::SideMatches(building, buildingSide) ||
            !ScriptMatch::IsOfTemplate(building, buildingType))
            return false;
        const UnitCell cell = building.GetCell();
        const UnitCell half = building.GetFootprint();
        // With footprint (2, 1) and range 3 the reach is 4 + 1 + 9 = 14 and the limit 28: a walker
        // 5 cells away along one axis passes with 25, one 6 cells away fails with 36.
        const int64_t reach = Squared(half.x) + Squared(half.y) + range;
        return Squared(at.x - cell.x) + Squared(at.y - cell.y) <= 2 * reach;
    });
    if (!found)
        return false;
    // Done on every match; this condition has no parameter to leave the target alone.
    g_scriptManager.SetTargetUnitId(static_cast<int32_t>(found->GetId()));
    return svrScriptCondition::Execute();
}

// unit_at_unit

svrScriptConditionUnitAtUnit::svrScriptConditionUnitAtUnit() {
    DeclareParam("unit_type", kAnyUnit);
    DeclareParam("unit_side", kAnySide);
    DeclareParam("unit2_type", kAnyUnit);
    DeclareParam("unit2_side", kAnySide);
    DeclareParam("target", "0");
    DeclareParam("attacker", "0");
}

bool svrScriptConditionUnitAtUnit::LowLevelInit(const svrScriptValues& values) {
    unitType = values[1];
    unitSide = g_scriptManager.StrToSide(values[2]);
    unit2Type = values[3];
    unit2Side = g_scriptManager.StrToSide(values[4]);
    target = std::atoi(values[5].c_str()) != 0;
    attacker = std::atoi(values[6].c_str()) != 0;
    g_scriptManager.EnableCondition(ScriptEventUnitFinished);
    return true;
}

bool svrScriptConditionUnitAtUnit::Execute() {
    if (g_scriptManager.GetEventId() != ScriptEventUnitFinished)
        return false;
    kaServerUnit* walker = ScriptMatch::Require(g_scriptManager.GetLocalUnit(), kAtUnitNoUnit);
    if (!walker || !ScriptMatch::SideMatches(*walker, unitSide) ||
        ScriptMatch::IsOfTemplate(*walker, unitType) == IsNot())
        return false;
    const UnitCell at = walker->GetCell();
    const float walkerReach = Reach(*walker);
    kaServerUnit* found = FindAround(at, [&](kaServerUnit& other) {
        // The walker is in the searched sectors too and must not match itself. The second unit's
        // type goes through CheckUnitType, so filter words work here, and the not flag does not
        // touch it.
        if (&other == walker || !ScriptMatch::SideMatches(other, unit2Side) ||
            !g_scriptManager.CheckUnitType(&other, unit2Type))
            return false;
        const UnitCell cell = other.GetCell();
        const int16_t dx = static_cast<int16_t>(cell.x - at.x);
        const int16_t dy = static_cast<int16_t>(cell.y - at.y);
        const float distance = std::sqrt(static_cast<float>(Squared(dx) + Squared(dy)));
        // Strictly less: two units of footprint (0, 0) reach 1 + 1 = 2 cells, so diagonal
        // neighbours at about 1.41 match, while units two cells apart do not.
        return distance < walkerReach + Reach(other);
    });
    if (!found)
        return false;
    // With `attacker` the walker stays the local unit and the found unit becomes the target.
    // Without it the roles swap: the found unit becomes local and the walker its target. When
    // `target` is off, `attacker` has no effect and both ids stay as the event set them.
    if (target) {
        if (attacker) {
            g_scriptManager.SetTargetUnitId(static_cast<int32_t>(found->GetId()));
        } else {
            g_scriptManager.SetTargetUnitId(static_cast<int32_t>(walker->GetId()));
            g_scriptManager.SetLocalUnitId(static_cast<int32_t>(found->GetId()));
        }
    }
    return svrScriptCondition::Execute();
}
