// A trigger from a statement of the text form.
#include "Game/Server/Script/svrScriptTrigger.h"

#include "Game/Server/Script/svrScriptCondition.h"
#include "Game/Server/Script/svrScriptLog.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Script/svrScriptParam.h"
#include "Game/Server/Script/svrScriptText.h"

namespace {

constexpr ScriptLog::Where kUnknownAction{"Game\\Server\\svrScriptTrigger", 33,
                                          "svrScriptTrigger::Initialize"};

} // namespace

bool svrScriptTrigger::Initialize(const svrScriptTriggerText& text) {
    const std::vector<std::string>& parameters = text.parameters;
    // Tested first because the parameters are read by index up to Enabled: three texts fail here
    // without a log entry, a fifth would be ignored.
    if (parameters.size() < svrScriptTriggerText::ParameterCount)
        return false;
    shots = ScriptValues::LeadingInteger(parameters[svrScriptTriggerText::Shots]);
    name = parameters[svrScriptTriggerText::Name];
    // An action handed over with the text wins; its name parameter is then not looked up.
    action =
        text.action ? text.action : g_scriptManager.FindAction(parameters[svrScriptTriggerText::ActionName]);
    if (!action) {
        ScriptLog::Error(kUnknownAction);
        return false;
    }
    // Only zero changes the flag. Any other number leaves it as it was, which is true for a fresh
    // trigger.
    if (ScriptValues::LeadingInteger(parameters[svrScriptTriggerText::Enabled]) == 0)
        enabled = false;
    // A null condition never reaches AddCondition, and one that AddCondition refuses is already
    // deleted.
    svrScriptCondition* condition = g_scriptManager.CreateConditionFromText(text.expression, {});
    return condition && AddCondition(condition);
}
