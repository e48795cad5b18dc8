/*
 * Keeps a trigger name and a switch from the script, and hands both to the script manager at each
 * run, which does the switching.
 */
#include "Game/Server/Script/svrScriptOperatorTriggerEnable.h"

#include "Game/Server/Script/svrScriptManager.h"

svrScriptOperatorTriggerEnable::svrScriptOperatorTriggerEnable() {
    DeclareParam("name", "");
    DeclareParam("enable", "1");
}

bool svrScriptOperatorTriggerEnable::LowLevelInit(const svrScriptValues& values) {
    name = values[0];
    // Any number but 0 enables, so -1 does too.
    enable = ScriptValues::LeadingInteger(values[1]) != 0;
    return true;
}

bool svrScriptOperatorTriggerEnable::Execute() {
    g_scriptManager.TriggerEnable(name, enable);
    return true;
}
