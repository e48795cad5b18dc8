// The conditions that ask whether a unit stands near another. "see_unit", "unit_at_building" and
// "unit_at_unit" search the units of the 3 x 3 map sectors around the event's unit, never the whole map:
// the first unit that passes every test decides, and the condition then answers what its children
// answer. "see_unit_first_time" measures the two units of its event. Three of them can make the unit they
// found the event's target (or local) unit, which the trigger's action and the later triggers of the
// same event then work on.
//
// "see_unit" and "see_unit_first_time" measure in world units between the units' world positions (ten a
// cell, height ignored); "unit_at_building" and "unit_at_unit" measure in cells and widen the distance by
// the footprints.
#pragma once

#include "Game/Server/Script/svrScriptCondition.h"
#include "Game/Server/Script/svrScriptConditionMatch.h"

#include <string>

// Any event: a matching unit strictly within range of the event's local unit. A camouflaged unit of
// another side than the local unit's is never seen. With target set, the unit found becomes the target.
class svrScriptConditionSeeUnit final : public svrScriptCondition {
public:
    svrScriptConditionSeeUnit();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    std::string unitType;
    int unitSide = ScriptSideAny;
    bool target = false;
    float range = 0.0f; // world units
};

// The seen-unit event: the unit that saw (the event's target) stands within range of the unit seen and
// bears the template named, on the side named. The side and type tests judge the unit that saw.
class svrScriptConditionSeeUnitFirstTime final : public svrScriptCondition {
public:
    svrScriptConditionSeeUnitFirstTime();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    std::string unitType;
    int unitSide = ScriptSideAny;
    float range = 0.0f; // world units
};

// The finished-walk event: the unit stopped by a building of exactly the template named, which becomes
// the event's target.
class svrScriptConditionUnitAtBuilding final : public svrScriptCondition {
public:
    svrScriptConditionUnitAtBuilding();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    std::string unitType;
    int unitSide = ScriptSideAny;
    std::string buildingType;
    int buildingSide = ScriptSideAny;
    float rangeSquared = 0.0f; // cells squared
};

// The finished-walk event: the unit stopped with its footprint touching a matching unit's. With target
// and attacker set, the unit found becomes the target; with target alone the roles swap: the unit found
// becomes the local unit, the walker the target.
class svrScriptConditionUnitAtUnit final : public svrScriptCondition {
public:
    svrScriptConditionUnitAtUnit();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    std::string unitType;
    int unitSide = ScriptSideAny;
    std::string unit2Type;
    int unit2Side = ScriptSideAny;
    bool target = false;
    bool attacker = false;
};
