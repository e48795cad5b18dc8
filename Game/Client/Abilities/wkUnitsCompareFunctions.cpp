/*
 * Keeps one table of predicates that say whether a unit suits an ability, and hands them out by
 * number as filters with the opposite answer. A name is first resolved to its table index, and
 * that index then yields the filter, so the rows must stand in the order of the header's enum. The
 * helpers above the table hold the tests on side, distance and template that the rows combine.
 * Nothing is remembered between calls: a filter judges just the two units and the distance it is
 * given.
 */
#include "Game/Client/Abilities/wkUnitsCompareFunctions.h"

#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"

#include <array>

namespace {

// A candidate fits only strictly nearer than this, in the map's distance.
constexpr float kReach = 30.0f;
constexpr uint8_t kNeutral = 0;
constexpr uint8_t kUndefinedSide = 3;
// The display flags that the filters read.
constexpr uint32_t kDiseased = 0;
// BurningTouch passes over a unit that has this flag already, while DivineHeal requires it; Poison
// and Detox treat kPoisoned the same way.
constexpr uint32_t kBurning = 1;
constexpr uint32_t kPoisoned = 2;
constexpr const char* kExorcisable = "EvilSpirit";

using Unit = kaRenderableUnit;

// Rows that leave this test out accept a candidate at whatever distance the caller offers.
bool Near(float distance) {
    return distance < kReach;
}
// The user itself passes too if the search offers it, as nothing compares the two units' identity.
bool SameSide(const Unit& source, const Unit& candidate) {
    return candidate.GetSide() == source.GetSide();
}
// For a user on side 1, a candidate on side 2 is an enemy, while 0, 1 and 3 are not.
bool Enemy(const Unit& source, const Unit& candidate) {
    const uint8_t side = candidate.GetSide();
    return side != kNeutral && side != kUndefinedSide && side != source.GetSide();
}
bool NeutralOrOwnSide(const Unit& source, const Unit& candidate) {
    return candidate.GetSide() == kNeutral || SameSide(source, candidate);
}
// A person of the user's side: neither a building nor a vehicle.
bool OwnPerson(const Unit& source, const Unit& candidate) {
    return SameSide(source, candidate) && !candidate.IsStatic() && !candidate.IsVehicle();
}
// A unit without a template counts as 0, so Recruit's test for spirit above 0 turns it down.
float TemplateStat(const Unit& unit, float kaUnitTemplate::*stat) {
    const kaUnitTemplate* kind = unit.GetTemplate();
    return kind ? kind->*stat : 0.0f;
}

// Each returns whether the candidate fits; the table turns it into the filter's answer.
struct Fits {
    const char* name;
    bool (*fits)(const Unit& source, const Unit& candidate, float distance);
};

// The array index is the id. A row too many does not compile, but a missing one leaves null
// pointers at the end, which the name search would then read.
const Fits kFits[kCompareFunctionCount] = {
    {"Null", [](const Unit&, const Unit&, float) { return true; }},
    {"Recruit",
     [](const Unit&, const Unit& c, float d) {
         return c.GetSide() == kNeutral && c.GetState() != StateRunning && Near(d) &&
                TemplateStat(c, &kaUnitTemplate::spirit) > 0;
     }},
    {"Sing", [](const Unit& s, const Unit& c, float d) { return SameSide(s, c) && Near(d); }},
    {"Heal",
     [](const Unit& s, const Unit& c, float) {
         // Strictly less, so a unit at full health does not fit.
         return OwnPerson(s, c) && c.GetHealth() < TemplateStat(c, &kaUnitTemplate::hitPoints);
     }},
    {"Bless", [](const Unit& s, const Unit& c, float d) { return SameSide(s, c) && Near(d); }},
    {"CrowdWorship", [](const Unit& s, const Unit& c, float d) { return NeutralOrOwnSide(s, c) && Near(d); }},
    {"Draft", [](const Unit& s, const Unit& c, float d) { return SameSide(s, c) && Near(d); }},
    {"Fireball", [](const Unit& s, const Unit& c, float) { return Enemy(s, c); }},
    {"BurningTouch", [](const Unit& s, const Unit& c,
                        float d) { return Enemy(s, c) && Near(d) && !c.HasVisualFlag(kBurning); }},
    {"GodlyStrike", [](const Unit& s, const Unit& c, float) { return Enemy(s, c); }},
    {"Detox",
     [](const Unit& s, const Unit& c, float) { return OwnPerson(s, c) && c.HasVisualFlag(kPoisoned); }},
    {"Poison", [](const Unit& s, const Unit& c,
                  float d) { return Enemy(s, c) && Near(d) && !c.HasVisualFlag(kPoisoned); }},
    {"DivineHeal",
     [](const Unit& s, const Unit& c, float) { return OwnPerson(s, c) && c.HasVisualFlag(kBurning); }},
    {"WarCry", [](const Unit& s, const Unit& c, float d) { return SameSide(s, c) && Near(d); }},
    {"HellPit", [](const Unit& s, const Unit& c, float) { return Enemy(s, c); }},
    {"Affliction", [](const Unit& s, const Unit& c, float d) { return Enemy(s, c) && Near(d); }},
    {"Exorcism",
     [](const Unit& s, const Unit& c, float d) {
         // Not the same side is wider than Enemy: neutral units and those on side 3 fit as well.
         // The template is tested before its name is read.
         return !SameSide(s, c) && c.GetTemplate() && c.GetTemplate()->name == kExorcisable && Near(d);
     }},
    {"Coercion", [](const Unit& s, const Unit& c, float d) { return Enemy(s, c) && Near(d); }},
    {"Sanctuary", [](const Unit& s, const Unit& c, float d) { return NeutralOrOwnSide(s, c) && Near(d); }},
    {"CureDisease",
     [](const Unit& s, const Unit& c, float) { return OwnPerson(s, c) && c.HasVisualFlag(kDiseased); }},
    {"RockOn", [](const Unit&, const Unit&, float) { return true; }},
};

} // namespace

bool FindCompareFunctionId(const std::string& name, uint32_t& id) {
    // Set before the search, so a failed lookup still leaves a usable id.
    id = CompareNull;
    for (uint32_t i = 0; i < kCompareFunctionCount; ++i) {
        if (name == kFits[i].name) {
            id = i;
            return true;
        }
    }
    return false;
}

wkUnitsCompareFunction GetCompareFunctionById(uint32_t id) {
    // The last row is 20, so an id of 21 or more falls back to row 0.
    const auto fits = kFits[id < kCompareFunctionCount ? id : CompareNull].fits;
    // Captures just the function pointer, by value, so the filter can be copied and kept freely.
    return [fits](const Unit& source, const Unit& candidate, float distance) {
        return !fits(source, candidate, distance);
    };
}
