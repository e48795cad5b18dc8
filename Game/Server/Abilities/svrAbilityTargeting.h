// How abilities choose their targets for automatic use, and which units an area reaches. A candidate test
// answers false for a unit that qualifies and true for one to pass over, as the map's searches expect;
// every test asks for a unit outside any building or vehicle, within 30 world units, that is neither a
// building nor a vehicle.
//
//     bool svrUnitHealAbility::FindTarget(wkIMap& map, kaServerUnit& owner, kaServerUnit*& target,
//                                         UnitCell&) {
//         return svrAbilityTargeting::FindUnit(map, owner, svrAbilityTargeting::WoundedFriendCandidate,
//                                              target);
//     }
#pragma once

#include "Engine/Api/wkGeometry.h"

#include <cstdint>

class kaServerUnit;
class wkIMap;

namespace svrAbilityTargeting {

// World units within which a candidate is considered.
constexpr float kCandidateRange = 30.0f;
// World units around the owner that the point search covers.
constexpr float kPointSearchRadius = 40.0f;
// The side value that the tests leave out besides neutral.
constexpr uint8_t kExcludedSide = 3;

using CandidateTest = bool (*)(const kaServerUnit& owner, const kaServerUnit& candidate, float distance);

// Another side (neither neutral nor 3), not camouflaged.
bool HostileCandidate(const kaServerUnit& owner, const kaServerUnit& candidate, float distance);
// Hostile, and not burning already.
bool BurningTouchCandidate(const kaServerUnit& owner, const kaServerUnit& candidate, float distance);
// Hostile, and a soldier by its template's base category.
bool CoercionCandidate(const kaServerUnit& owner, const kaServerUnit& candidate, float distance);
// Another side (neither neutral nor 3), camouflaged or not.
bool EnemyCandidate(const kaServerUnit& owner, const kaServerUnit& candidate, float distance);
// The owner's side.
bool FriendlyCandidate(const kaServerUnit& owner, const kaServerUnit& candidate, float distance);
// The owner's side, below its template's hit points and not being healed already.
bool WoundedFriendCandidate(const kaServerUnit& owner, const kaServerUnit& candidate, float distance);
// The owner's side, with the influence "Disease", "Poison" or "BurningTouch".
bool DiseasedFriendCandidate(const kaServerUnit& owner, const kaServerUnit& candidate, float distance);
bool PoisonedFriendCandidate(const kaServerUnit& owner, const kaServerUnit& candidate, float distance);
bool BurningFriendCandidate(const kaServerUnit& owner, const kaServerUnit& candidate, float distance);

// The nearest unit around the owner that the test lets through; true when there is one, which goes to
// `target`.
bool FindUnit(wkIMap& map, kaServerUnit& owner, CandidateTest test, kaServerUnit*& target);
// A cell within kPointSearchRadius of the owner for an area aimed at the units the test lets through.
bool FindCell(wkIMap& map, kaServerUnit& owner, CandidateTest test, UnitCell& cell);

// Not inside a building or a vehicle.
bool IsOutside(const kaServerUnit& unit);
// World units between two points.
float Distance(const wkPoint3& a, const wkPoint3& b);
// Strictly within `radius` cells of the centre, by world positions.
bool IsInArea(const kaServerUnit& unit, const wkPoint3& centre, float radius);
// The world position of a cell.
wkPoint3 CellCentre(UnitCell cell);

} // namespace svrAbilityTargeting
