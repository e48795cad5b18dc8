// The conditions on the present state of the event's local unit (or its target unit): side and type,
// owner, activity, running command, items, place on the map and stats. They belong to no event: they are
// tested during whatever event is dispatched, usually as children of an event condition that fixes which
// unit is the local one. A unit that cannot be found is reported, and the condition is false.
#pragma once

#include "Game/Server/Script/svrScriptCondition.h"
#include "Game/Server/Script/svrScriptConditionMatch.h"

#include "Engine/Api/wkGeometry.h"

#include <cstdint>
#include <string>

// "for_unit": the local unit by side and template name; the not flag inverts the name test, so with the
// default "AnyUnit" it holds for no unit, and with not for every unit of the side.
class svrScriptConditionForUnit final : public svrScriptCondition {
public:
    svrScriptConditionForUnit();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    std::string unitType;
    int unitSide = ScriptSideAny;
};

// The side, the owner and the type of one of the event's units; only the type test is inverted.
class svrScriptConditionUnitSide : public svrScriptCondition {
public:
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

protected:
    // `targetUnit`: test the event's target unit rather than its local unit.
    svrScriptConditionUnitSide(bool targetUnit, const ScriptLog::Where& noUnit);

private:
    bool targetUnit;
    ScriptLog::Where noUnit;
    std::string unitType;
    int unitSide = ScriptSideAny;
    ScriptMatch::Player player;
};

// "local_unit_side"
class svrScriptConditionLocalUnitSide final : public svrScriptConditionUnitSide {
public:
    svrScriptConditionLocalUnitSide();
};

// "target_unit_side"
class svrScriptConditionTargetUnitSide final : public svrScriptConditionUnitSide {
public:
    svrScriptConditionTargetUnitSide();
};

// "unit_state": the local unit's activity, by word. An unknown word is reported at load and then tests
// for idle.
class svrScriptConditionUnitState final : public svrScriptCondition {
public:
    svrScriptConditionUnitState();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    uint32_t state = 0;
};

// "cur_command": the local unit's running command, by word. An unknown word is reported at load and then
// tests for a unit that runs no command.
class svrScriptConditionUnitCurCommand final : public svrScriptCondition {
public:
    svrScriptConditionUnitCurCommand();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    uint32_t command = 0;
};

// "have_item": the local unit (unit_num 0) or the target unit (any other) carries an item of that name.
class svrScriptConditionUnitHaveItem final : public svrScriptCondition {
public:
    svrScriptConditionUnitHaveItem();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    std::string itemName;
    int unitNum = 0;
};

// "unit_inarea": the local unit's cell lies in a rectangle, both ends included. A named area of the map
// replaces the rectangle each time it is found; a name the map lacks keeps the rectangle of the
// parameters, or of the area found at an earlier test.
class svrScriptConditionUnitInArea final : public svrScriptCondition {
public:
    svrScriptConditionUnitInArea();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    std::string area;
    UnitCell start;
    UnitCell end;
};

// "check_unit_stats": a stat of the local unit against a number, or with the value "#max" against the
// template's maximum of the same stat. An unknown stat counts as 0. The not flag is not used.
class svrScriptConditionCheckUnitStats final : public svrScriptCondition {
public:
    svrScriptConditionCheckUnitStats();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    bool CheckUnitStatsNumber();

    std::string param;
    int optype = ScriptCompareEqual;
    std::string valueText;
    float value = 0.0f;
};
