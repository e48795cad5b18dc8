// The filters with which a client ability picks a target by itself: an ability names one in its
// "comparefunc" element, and its automatic or manual target search hands it to the map, which offers
// the units near the user. A filter answers false for a candidate that fits and true for one to pass
// over; the distance is the map's, in world units.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class kaRenderableUnit;

using wkUnitsCompareFunction =
    std::function<bool(const kaRenderableUnit& source, const kaRenderableUnit& candidate, float distance)>;

// The names in their order, from 0: Null, Recruit, Sing, Heal, Bless, CrowdWorship, Draft, Fireball,
// BurningTouch, GodlyStrike, Detox, Poison, DivineHeal, WarCry, HellPit, Affliction, Exorcism, Coercion,
// Sanctuary, CureDisease, RockOn.
enum UnitsCompareFunctionName : uint32_t {
    CompareNull = 0,
    CompareRecruit,
    CompareSing,
    CompareHeal,
    CompareBless,
    CompareCrowdWorship,
    CompareDraft,
    CompareFireball,
    CompareBurningTouch,
    CompareGodlyStrike,
    CompareDetox,
    ComparePoison,
    CompareDivineHeal,
    CompareWarCry,
    CompareHellPit,
    CompareAffliction,
    CompareExorcism,
    CompareCoercion,
    CompareSanctuary,
    CompareCureDisease,
    CompareRockOn,
    kCompareFunctionCount,
};

// The id of the name, matched exactly; false, with id 0, for a name not in the table.
bool FindCompareFunctionId(const std::string& name, uint32_t& id);
// The filter of the id; Null for an id outside the table.
wkUnitsCompareFunction GetCompareFunctionById(uint32_t id);
