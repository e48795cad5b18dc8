// The operators that steer the script itself, besides "call" and "trigger_enable": "for_every_unit"
// runs an action and a trigger once for each unit that a type and a side select, "set_var" and
// "change_var" write the script's variables.
#pragma once

#include "Game/Server/Script/svrScriptOperator.h"
#include "Game/Server/Script/svrScriptOperatorValues.h"

class svrScriptAction;
class svrScriptTrigger;

// Each selected unit is the local unit while the action, then the trigger, run for it; units are visited
// in ascending id order from a snapshot taken as the operator starts, so units made meanwhile are not
// visited and units gone meanwhile are skipped. Always lets the action go on.
class svrScriptOperatorForEveryUnit final : public svrScriptOperator {
public:
    svrScriptOperatorForEveryUnit();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    void LookUp();
    bool Selects(const kaServerUnit& unit) const;

    std::string typeWord;
    int side = 3;
    std::string actionName;
    std::string triggerName;
    svrScriptAction* action = nullptr;
    svrScriptTrigger* trigger = nullptr;
};

// Stores its value text, unconverted.
class svrScriptOperatorSetVar final : public svrScriptOperator {
public:
    svrScriptOperatorSetVar();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    std::string name;
    std::string value;
    int index = -1;
};

// Reads the variable as an integer (a text that is no number counts as 0), applies the operation and
// stores the result in decimal. A division, remainder or draw by 0 does not load.
class svrScriptOperatorChangeVar final : public svrScriptOperator {
public:
    svrScriptOperatorChangeVar();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    ScriptOperator::VarChange change;
    int index = -1;
};
