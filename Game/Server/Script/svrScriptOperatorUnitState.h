// The operators that change a unit itself: its template and owner ("change_unit"), its life
// ("kill_unit"), its values ("change_unit_stats", "stat"), its timed effects ("add_influence"), what it
// carries ("add_item", "remove_item") and its named variables ("unit_set_var", "unit_change_var").
// Changes of template, owner and life are scheduled server events; value changes apply at once and every
// client hears them in PackUnitAttribute.
#pragma once

#include "Game/Server/Script/svrScriptOperator.h"
#include "Game/Server/Script/svrScriptOperatorValues.h"

#include <cstdint>
#include <string>

// The unit becomes a unit of another template (its own for an empty name) for another player, keeping
// its place and its variables. Only "#same" keeps the owner: any text that is no number names player 0.
class svrScriptOperatorChangeUnit final : public svrScriptOperator {
public:
    svrScriptOperatorChangeUnit();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    int32_t which = 1;
    std::string templateName;
    ScriptOperator::PlayerRef player;
    bool changeOwner = true;
};

// The killed event runs at once with the unit as both the dead unit and its killer; the unit leaves the
// game in the next pass over the scheduled events, and its role in the event is cleared.
class svrScriptOperatorKillUnit final : public svrScriptOperator {
public:
    svrScriptOperatorKillUnit();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    int32_t which = 1;
};

// Sets or moves one value of the local unit by its name ("hp", "armor", "spirit", "speed", "exp",
// "strength", "attspeed", "viewrange"); "#max" and "#cur" as the value take the template's or the unit's
// own. No value falls below 0; hit points at 0 or below kill the unit.
class svrScriptOperatorChangeUnitStats final : public svrScriptOperator {
public:
    svrScriptOperatorChangeUnitStats();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    std::string statName;
    std::string valueText;
    float value = 0;
    bool absolute = false;
};

// Sets one value of the local unit by its kind word ("hp", "strength", "attspeed", "experience",
// "spirit", "armor") to change_to, or its present value, plus change_by; no bound and no death.
class svrScriptOperatorUnitParam final : public svrScriptOperator {
public:
    svrScriptOperatorUnitParam();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    uint32_t statKind = 0;
    float changeBy = 0;
    float changeTo = 0;
    bool hasChangeTo = false;
};

// A new influence of the template of that name on the local or the target unit.
class svrScriptOperatorAddInfluence final : public svrScriptOperator {
public:
    svrScriptOperatorAddInfluence();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    std::string influenceName;
    bool useTarget = false;
};

// A new item of that type in the local unit's first free slot.
class svrScriptOperatorAddItem final : public svrScriptOperator {
public:
    svrScriptOperatorAddItem();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    std::string itemType;
};

// The local unit's item of that type in its last slot that holds one goes.
class svrScriptOperatorRemoveItem final : public svrScriptOperator {
public:
    svrScriptOperatorRemoveItem();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    std::string itemType;
};

// "unit" 0 the local unit, any other value the target unit.
class svrScriptOperatorUnitSetVar final : public svrScriptOperator {
public:
    svrScriptOperatorUnitSetVar();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    std::string name;
    std::string value;
    int32_t unitChoice = 0;
};

// As "change_var", on a variable of the unit; a variable the unit lacks counts as 0.
class svrScriptOperatorUnitChangeVar final : public svrScriptOperator {
public:
    svrScriptOperatorUnitChangeVar();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    ScriptOperator::VarChange change;
    int32_t unitChoice = 0;
};
