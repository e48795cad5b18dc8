// The operators that bring units into the game and wake the map's scripted sides: "create_unit" puts a
// neutral unit beside the local unit, "spawn_units" places units of a template for a player in a map
// area, "zone_spawn" and "zone_change_side" fire a named event at every scripted side. The players create
// the units, announce them and dispatch the spawned event, nested inside the operator.
//
// The scripted sides are reached by walking the player ids from 0 up to the first id that no player
// holds, so a side behind a gap in the ids is never reached: a script for a game of several players
// cannot rely on these two.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Game/Server/Script/svrScriptOperator.h"
#include "Game/Server/Script/svrScriptOperatorValues.h"

#include <cstdint>
#include <string>

// A unit of the template that the local unit's template names as its base type, for the population, at
// a random cell up to 15 cells from the local unit. The trigger parameter is read and not used.
class svrScriptOperatorCreateUnit final : public svrScriptOperator {
public:
    svrScriptOperatorCreateUnit();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    std::string triggerName;
};

// Up to `count` units at random free cells of the area; twice as many places as units are tried. An
// unknown area or template stops the action.
class svrScriptOperatorSpawnUnits final : public svrScriptOperator {
public:
    svrScriptOperatorSpawnUnits();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    std::string areaName;
    std::string templateName;
    ScriptOperator::PlayerRef player;
    int32_t count = 0;
};

// The units that wait for the event appear; with a goto rectangle (or area, asked of the map once) the
// scripted side sends them there.
class svrScriptOperatorSpawnZones final : public svrScriptOperator {
public:
    svrScriptOperatorSpawnZones();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    void ResolveGotoArea();

    std::string eventName;
    UnitCell gotoStart;
    UnitCell gotoEnd;
    bool hasGoto = false;
    bool run = false;
    bool destinationIsNewHome = false;
    std::string gotoAreaName;
};

// The units that the event names pass to the player of that id; a leading "Z" is ignored.
class svrScriptOperatorChangeSide final : public svrScriptOperator {
public:
    svrScriptOperatorChangeSide();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    std::string eventName;
    ScriptOperator::PlayerRef player;
};
