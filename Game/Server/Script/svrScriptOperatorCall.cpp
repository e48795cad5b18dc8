/*
 * Keeps two names at initialization and turns them into pointers when run. A found object is kept
 * for later runs, so it must live as long as the operator is used; a name that is not found is
 * searched for and logged again on each run.
 */
#include "Game/Server/Script/svrScriptOperatorCall.h"

#include "Game/Server/Script/svrScriptAction.h"
#include "Game/Server/Script/svrScriptLog.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Script/svrScriptTrigger.h"

namespace {

constexpr std::string_view kSource = "Game\\Server\\svrScriptOperatorCall";
constexpr ScriptLog::Where kNoAction{kSource, 32, "svrScriptOperatorCall::Execute"};
constexpr ScriptLog::Where kNoTrigger{kSource, 37, "svrScriptOperatorCall::Execute"};

} // namespace

svrScriptOperatorCall::svrScriptOperatorCall() {
    DeclareParam("action", "");
    DeclareParam("trigger", "");
}

bool svrScriptOperatorCall::LowLevelInit(const svrScriptValues& values) {
    // The positions follow the DeclareParam calls in the constructor.
    actionName = values[0];
    triggerName = values[1];
    return true;
}

void svrScriptOperatorCall::LookUp() {
    if (!action && !actionName.empty()) {
        action = g_scriptManager.FindAction(actionName);
        if (!action)
            ScriptLog::Error(kNoAction);
    }
    // A trigger given through BindTrigger is already set here, so its name is not searched.
    if (!trigger && !triggerName.empty()) {
        trigger = g_scriptManager.FindTrigger(triggerName);
        if (!trigger)
            ScriptLog::Error(kNoTrigger);
    }
}

bool svrScriptOperatorCall::Execute() {
    LookUp();
    if (action)
        action->Execute();
    if (trigger)
        trigger->Execute();
    return true;
}
