/*
 * Picks targets for abilities and walks the units of an area. FindUnit and FindCell wrap a
 * candidate test in a filter and hand it to the map's search, which deals in map units; the
 * server's registry turns these into server units by id, both inside the filter and for the
 * result. The tests build on one another with their answers inverted, true meaning pass over.
 * ScanArea works without a test: it visits whatever stands in the sectors around a cell and leaves
 * the exact distance to its caller.
 */
#include "Game/Server/Abilities/svrAbilityTargeting.h"

#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Abilities/svrUnitBaseAbility.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <cmath>
#include <set>
#include <vector>

namespace svrAbilityTargeting {
namespace {

// Neither a building nor a vehicle, outside, close enough: what every test asks first.
bool IsReachable(const kaServerUnit& candidate, float distance) {
    // The range is strict: a unit at exactly 30 fails.
    return !candidate.IsStatic() && !candidate.IsVehicle() && IsOutside(candidate) &&
           distance < kCandidateRange;
}

// Only the candidate's side is checked against neutral and kExcludedSide; the owner's is merely
// compared.
bool IsEnemy(const kaServerUnit& owner, const kaServerUnit& candidate) {
    const uint8_t side = candidate.GetSide();
    return side != owner.GetSide() && side != SideNeutral && side != kExcludedSide;
}

// True for a match, unlike the exported tests, which negate it.
bool IsFriendWith(const kaServerUnit& owner, const kaServerUnit& candidate, float distance,
                  const char* influence) {
    return candidate.GetSide() == owner.GetSide() && IsReachable(candidate, distance) &&
           candidate.HasInfluence(influence);
}

// The map's searches see map units; the registry gives the server unit of the same id.
wkUnitFilter AsFilter(svrServer& server, CandidateTest test) {
    // `server` is captured by reference, so the filter must not outlive it; `test` is a plain
    // function pointer and is copied.
    return [&server, test](wkIMapUnit& asker, wkIMapUnit& candidate, float distance) {
        const kaServerUnit* owner = server.GetUnit(static_cast<int32_t>(asker.GetId()));
        const kaServerUnit* unit = server.GetUnit(static_cast<int32_t>(candidate.GetId()));
        // A unit that the registry does not know is passed over, and `test` never sees a null.
        return !owner || !unit || test(*owner, *unit, distance);
    };
}

} // namespace

bool HostileCandidate(const kaServerUnit& owner, const kaServerUnit& candidate, float distance) {
    return !(IsEnemy(owner, candidate) && !candidate.IsCamouflaged() && IsReachable(candidate, distance));
}

bool BurningTouchCandidate(const kaServerUnit& owner, const kaServerUnit& candidate, float distance) {
    // With inverted answers, `||` narrows the choice: a unit is passed over if it is not hostile
    // or if it already burns, so only a hostile unit that is not burning gets false.
    return HostileCandidate(owner, candidate, distance) || candidate.HasInfluence("BurningTouch");
}

bool CoercionCandidate(const kaServerUnit& owner, const kaServerUnit& candidate, float distance) {
    return HostileCandidate(owner, candidate, distance) || candidate.GetTemplate()->baseCat != "Soldier";
}

bool EnemyCandidate(const kaServerUnit& owner, const kaServerUnit& candidate, float distance) {
    return !(IsEnemy(owner, candidate) && IsReachable(candidate, distance));
}

bool FriendlyCandidate(const kaServerUnit& owner, const kaServerUnit& candidate, float distance) {
    return !(candidate.GetSide() == owner.GetSide() && IsReachable(candidate, distance));
}

bool WoundedFriendCandidate(const kaServerUnit& owner, const kaServerUnit& candidate, float distance) {
    // Strictly below: with 100 hit points in the template, 99 counts as wounded and 100 does not.
    const bool wounded = candidate.GetHealth() < candidate.GetTemplate()->hitPoints;
    return !(candidate.GetSide() == owner.GetSide() && wounded && candidate.GetState() != StateBeingHealed &&
             IsReachable(candidate, distance));
}

bool DiseasedFriendCandidate(const kaServerUnit& owner, const kaServerUnit& candidate, float distance) {
    return !IsFriendWith(owner, candidate, distance, "Disease");
}

bool PoisonedFriendCandidate(const kaServerUnit& owner, const kaServerUnit& candidate, float distance) {
    return !IsFriendWith(owner, candidate, distance, "Poison");
}

bool BurningFriendCandidate(const kaServerUnit& owner, const kaServerUnit& candidate, float distance) {
    return !IsFriendWith(owner, candidate, distance, "BurningTouch");
}

bool FindUnit(wkIMap& map, kaServerUnit& owner, CandidateTest test, kaServerUnit*& target) {
    svrServer& server = owner.GetServer();
    wkIMapUnit* found = map.FindNearUnit(owner, AsFilter(server, test));
    kaServerUnit* unit = found ? server.GetUnit(static_cast<int32_t>(found->GetId())) : nullptr;
    // `target` is written only on success, so after false it still holds what the caller put
    // there.
    if (!unit)
        return false;
    target = unit;
    return true;
}

bool FindCell(wkIMap& map, kaServerUnit& owner, CandidateTest test, UnitCell& cell) {
    return map.FindTargetCell(owner, AsFilter(owner.GetServer(), test), kPointSearchRadius, cell);
}

wkPoint3 CellCentre(UnitCell cell) {
    // The height is always 0, so distances measured from this point include the whole height of
    // the unit.
    return {cell.x * kWorldUnitsPerCell, 0.0f, cell.y * kWorldUnitsPerCell};
}

bool IsOutside(const kaServerUnit& unit) {
    return unit.GetContainerId() == kaBaseUnit::kNoId;
}

float Distance(const wkPoint3& a, const wkPoint3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Because the comparison is strict, a radius of 0 holds no unit, not even one exactly at the
// centre.
bool IsInArea(const kaServerUnit& unit, const wkPoint3& centre, float radius) {
    return Distance(unit.GetWorldPosition(), centre) < radius * kWorldUnitsPerCell;
}

} // namespace svrAbilityTargeting

namespace {

// The sector range around `sector` on an axis of `count` sectors.
std::pair<int32_t, int32_t> SectorSpan(int32_t sector, int32_t count) {
    // Clamps the neighbours to the map: of 8 sectors, sector 3 gives 2 to 4, sector 0 gives 0 to 1
    // and sector 7 gives 6 to 7. With a count of 0 the last is -1, below the first, and the
    // caller's loops do nothing.
    const int32_t first = std::max(sector - 1, 0);
    const int32_t last = sector + 1 < count ? sector + 1 : count - 1;
    return {first, last};
}

} // namespace

// Covers at most 3 x 3 sectors around the one that holds `centre`, so `visit` also gets units well
// outside a small radius and has to test the distance itself.
void svrUnitBaseAbility::ScanArea(UnitCell centre, const std::function<void(kaServerUnit&)>& visit) const {
    const wkIMap* map = owner ? Server().GetMap() : nullptr;
    if (!map)
        return;
    const wkMapSize size = map->GetSize();
    const auto [firstX, lastX] =
        SectorSpan(centre.x / kSectorCells, static_cast<int32_t>(size.width / kSectorCells));
    const auto [firstY, lastY] =
        SectorSpan(centre.y / kSectorCells, static_cast<int32_t>(size.height / kSectorCells));
    // Ids already seen, so that a unit listed in more than one sector is visited once and cannot,
    // for instance, take area damage twice.
    std::set<uint32_t> met;
    std::vector<wkIMapUnit*> listed;
    for (int32_t y = firstY; y <= lastY; ++y) {
        for (int32_t x = firstX; x <= lastX; ++x) {
            map->GetSectorUnits(listed, x, y);
            for (wkIMapUnit* unit : listed) {
                if (!met.insert(unit->GetId()).second)
                    continue;
                if (kaServerUnit* found = Server().GetUnit(static_cast<int32_t>(unit->GetId())))
                    visit(*found);
            }
        }
    }
}

// A unit that is neither building nor vehicle gets the step itself. For a building or vehicle only
// the units inside get it, so an empty one leads to no call at all.
void svrUnitBaseAbility::ForOccupants(kaServerUnit& unit,
                                      const std::function<void(kaServerUnit&)>& step) const {
    if (!unit.IsStatic() && !unit.IsVehicle()) {
        step(unit);
        return;
    }
    // The count is read afresh on each pass and the index only grows, so the loop relies on `step`
    // not adding or removing occupants.
    for (uint32_t i = 0; i < unit.GetInsideCount(); ++i)
        if (kaServerUnit* inside = Server().GetUnit(static_cast<int32_t>(unit.GetInsideUnit(i))))
            step(*inside);
}
