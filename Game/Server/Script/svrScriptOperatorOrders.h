// The operators that command units as a player's orders do. "attack", "enter", "stop_unit", "unit_move"
// and "unit_moveto" schedule the unit's command, which takes effect in the server's next pass over its
// scheduled events; "use_ability" and "set_abilities_autostart" act on the unit at once. Each acts on the
// event's local or target unit.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Game/Server/Script/svrScriptOperator.h"

#include <cstdint>
#include <string>

// The local unit stops and attacks the target unit. Stops the action when either is missing or the local
// unit cannot attack: a static or neutral unit, or one that cannot move unless it is a manned turret.
class svrScriptOperatorAttack final : public svrScriptOperator {
public:
    bool Execute() override;
};

// The local unit enters or uses the target unit.
class svrScriptOperatorEnter final : public svrScriptOperator {
public:
    bool Execute() override;
};

// "which" 1 the local unit, any other value the target unit.
class svrScriptOperatorStopUnit final : public svrScriptOperator {
public:
    svrScriptOperatorStopUnit();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    int32_t which = 1;
};

// The local unit walks to the cell where the target unit stands now.
class svrScriptOperatorUnitMove final : public svrScriptOperator {
public:
    svrScriptOperatorUnitMove();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    bool run = false;
};

// The local unit walks, or attack-moves, to a cell, or to a random cell of a map area drawn anew at every
// run. The area is asked of the map at the first run only. A plain walk leaves the unit no longer
// engaging enemies on its way, for good.
class svrScriptOperatorUnitMoveTo final : public svrScriptOperator {
public:
    svrScriptOperatorUnitMoveTo();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    void ResolveArea();

    bool run = false;
    UnitCell cell;
    bool withAttack = false;
    std::string areaName;
    bool areaSet = false;
    UnitCell areaStart;
    UnitCell areaEnd;
};

// Starts the unit's own ability of that name when it is ready, inside the current dispatch.
class svrScriptOperatorUseAbility final : public svrScriptOperator {
public:
    svrScriptOperatorUseAbility();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    std::string abilityName;
    bool useTargetUnit = false;
    int32_t targetUnitId = -1;
    int16_t targetX = -1;
    int16_t targetZ = -1;
};

// "which" 2 the target unit, any other value the local unit; every client hears the new setting.
class svrScriptOperatorSetAbilitiesAutostart final : public svrScriptOperator {
public:
    svrScriptOperatorSetAbilitiesAutostart();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    int32_t which = 1;
    bool enable = true;
};
