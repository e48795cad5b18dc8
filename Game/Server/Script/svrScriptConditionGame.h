// The conditions on the game as a whole rather than the event's units: whether a player exists and of
// which kind the local unit's owner is, a player's resources and score, the server's limits, how many
// units of a kind a player has (on the map or in a named area) and a random draw. They belong to no
// event: they are tested during whatever event is dispatched.
#pragma once

#include "Game/Server/Script/svrScriptCondition.h"
#include "Game/Server/Script/svrScriptConditionMatch.h"

#include "Engine/Api/wkGeometry.h"

#include <cstdint>
#include <string>

// "player_exists": a player of that id, or of that start position, is in the game; inverted by not.
class svrScriptConditionPlayerExists final : public svrScriptCondition {
public:
    svrScriptConditionPlayerExists();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    ScriptMatch::Player player;
};

// "player_type": the kind of player that owns the local unit; inverted by not. "cp" names a kind that no
// player has.
class svrScriptConditionPlayerType final : public svrScriptCondition {
public:
    svrScriptConditionPlayerType();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    uint32_t kind = 0;
};

// "check_player_stats": a player's value against a number; a player that is not there counts 0. "side"
// compares the player's side with a side word, whatever the comparison says; "cap" with the value
// "#max" compares the population in use with the capacity. The not flag is not used.
class svrScriptConditionCheckPlayerStats final : public svrScriptCondition {
public:
    svrScriptConditionCheckPlayerStats();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    bool CheckPlayerStatsNumber() const;

    ScriptMatch::Player player;
    std::string param;
    int optype = ScriptCompareEqual;
    std::string valueText;
};

// "check_server_stats": the heroes setting, or whether the time or points limit is reached; the word in
// any case. The not flag is not used.
class svrScriptConditionCheckServerStats final : public svrScriptCondition {
public:
    svrScriptConditionCheckServerStats();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    std::string statType;
};

// "side_unit_count": the number of units of a side, owner and type, optionally in a named area, against a
// count. The area counts its start cell but not its end cell; an area the map does not know counts the
// whole map. The not flag is not used.
class svrScriptConditionSideUnitCount final : public svrScriptCondition {
public:
    svrScriptConditionSideUnitCount();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    uint32_t Count();
    // Looks the area up again; true when the unit's cell lies in the area last found, or when no area was
    // ever found.
    bool InArea(const kaServerUnit& unit);

    std::string unitType;
    int unitSide = ScriptSideAny;
    int optype = ScriptCompareEqual;
    uint32_t unitCount = 0;
    ScriptMatch::Player player;
    std::string area;
    bool areaResolved = false;
    UnitCell areaStart;
    UnitCell areaEnd;
};

// "chance": a draw of the server's generator. The percent is compared with the raw draw of 0 to 32767,
// not with a value of 0 to 99, and stays so for the missions written with it: percent 50 passes 51 times
// in 32768, and only 32767 or more always passes. Each "chance" reseeds the shared generator from the
// game time when it is loaded. The not flag is not used.
class svrScriptConditionChance final : public svrScriptCondition {
public:
    svrScriptConditionChance();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    int32_t percent = 0;
};
