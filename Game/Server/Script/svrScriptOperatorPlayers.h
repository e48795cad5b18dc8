// The operators that act on players and on the game as a whole: resources and score
// ("change_player_stats", "recalc_scores"), what steers special units ("change_specstatus",
// "change_widowzone"), the countdown a client shows ("set_timer"), the mission objectives
// ("add_objective", "set_objective") and the end of the mission ("game_over"). A player that cannot be
// found is passed over without a report.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Game/Server/Script/svrScriptOperator.h"
#include "Game/Server/Script/svrScriptOperatorValues.h"

#include <cstdint>
#include <string>

// "food", "cap" and "money" are set, or moved by the value, and never fall below 0; "spiritmul" and
// "foodmul" are set; "score" is always added, truncated to an integer. Other words change nothing.
class svrScriptOperatorChangePlayerStats final : public svrScriptOperator {
public:
    svrScriptOperatorChangePlayerStats();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    ScriptOperator::PlayerRef player;
    std::string paramName;
    float value = 0;
    bool absolute = false;
};

class svrScriptOperatorChangeSpecStatus final : public svrScriptOperator {
public:
    svrScriptOperatorChangeSpecStatus();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    ScriptOperator::PlayerRef player;
    bool status = false;
};

// Where the player's widows and orphans appear.
class svrScriptOperatorChangeWidowZone final : public svrScriptOperator {
public:
    svrScriptOperatorChangeWidowZone();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    ScriptOperator::PlayerRef player;
    UnitCell zoneStart;
    UnitCell zoneEnd;
};

// The player's client counts down from the seconds given. Nothing happens on the server when it reaches
// zero: the action and trigger parameters are read and not used.
class svrScriptOperatorSetTimer final : public svrScriptOperator {
public:
    svrScriptOperatorSetTimer();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    ScriptOperator::PlayerRef player;
    int32_t seconds = 0;
    std::string actionName;
    std::string triggerName;
};

class svrScriptOperatorRecalcScores final : public svrScriptOperator {
public:
    bool Execute() override;
};

class svrScriptOperatorAddObjective final : public svrScriptOperator {
public:
    svrScriptOperatorAddObjective();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    uint32_t objectiveId = 0;
    bool primary = false;
    uint32_t infoId = 0;
    uint8_t done = 0;
    bool toAll = true;
    ScriptOperator::PlayerRef player;
};

class svrScriptOperatorSetObjective final : public svrScriptOperator {
public:
    svrScriptOperatorSetObjective();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    uint32_t messageId = 0;
    uint8_t done = 0;
    bool toAll = true;
    ScriptOperator::PlayerRef player;
    uint32_t newInfoId = 0;
};

// The one player gets its statistics and the result; the game ends after the next pass over the
// scheduled events unless stop_server is 0. Player 0 without "Z" means the first human player.
class svrScriptOperatorGameOver final : public svrScriptOperator {
public:
    svrScriptOperatorGameOver();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    void Tell(svrPlayer& player, const std::string& mission) const;

    uint8_t win = 0;
    ScriptOperator::PlayerRef player;
    bool stopServer = true;
};
