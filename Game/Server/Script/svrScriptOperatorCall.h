// "call": runs a named action, then a named trigger whatever its enabled flag. The names are looked up
// when the operator first runs, so it may name what the script loads after it; the text form's nested
// blocks run through it.
#pragma once

#include "Game/Server/Script/svrScriptOperator.h"

class svrScriptAction;
class svrScriptTrigger;

class svrScriptOperatorCall final : public svrScriptOperator {
public:
    svrScriptOperatorCall();
    bool LowLevelInit(const svrScriptValues& values) override;
    // Always lets the action go on.
    bool Execute() override;
    // Runs this trigger instead of looking its name up: several triggers may share a name.
    void BindTrigger(svrScriptTrigger* bound) { trigger = bound; }

private:
    void LookUp();

    std::string actionName;
    std::string triggerName;
    svrScriptAction* action = nullptr;
    svrScriptTrigger* trigger = nullptr;
};
