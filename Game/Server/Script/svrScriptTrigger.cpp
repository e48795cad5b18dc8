/*
 * Loads a trigger from its XML element and fires it. Initialize fills in the name, the limits and
 * the action and collects the conditions; Execute then tests those conditions, takes a shot and
 * runs the action. The conditions belong to the trigger and are deleted with it, while the action
 * is only pointed at. Execute needs a trigger that has its action, from a successful Initialize or
 * from the constructor that takes one.
 */
#include "Game/Server/Script/svrScriptTrigger.h"

#include "Game/Server/Script/svrScriptAction.h"
#include "Game/Server/Script/svrScriptCondition.h"
#include "Game/Server/Script/svrScriptLog.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Script/svrScriptParam.h"
#include "Stockpile/Xml.h"

namespace {

constexpr std::string_view kSource = "Game\\Server\\svrScriptTrigger";
constexpr std::string_view kFunction = "svrScriptTrigger::Initialize";
constexpr ScriptLog::Where kNoName{kSource, 55, kFunction};
constexpr ScriptLog::Where kNoAction{kSource, 61, kFunction};
constexpr ScriptLog::Where kUnknownAction{kSource, 72, kFunction};

} // namespace

svrScriptTrigger::svrScriptTrigger(std::string name, svrScriptAction& action, int32_t shots, bool enabled)
    : name(std::move(name)), enabled(enabled), shots(shots), action(&action) {}

svrScriptTrigger::~svrScriptTrigger() {
    conditions.DeleteAll();
}

bool svrScriptTrigger::AddCondition(svrScriptCondition* condition) {
    if (conditions.PushBack(condition) >= 0)
        return true;
    delete condition;
    return false;
}

bool svrScriptTrigger::Initialize(const Xml::Element& element) {
    if (!element.Has("name")) {
        ScriptLog::Error(kNoName);
        return false;
    }
    if (!element.Has("action")) {
        ScriptLog::Error(kNoAction);
        return false;
    }
    name = element.Attr<std::string>("name");
    int32_t value = 0;
    if (element.Has("enabled") && ScriptValues::ParseLeadingInteger(element.Raw("enabled"), value))
        enabled = value != 0;
    // Zero loads a trigger that is already spent. Any negative number, not just kUnlimitedShots,
    // never runs out, because Execute counts down positive values only.
    if (element.Has("shots") && ScriptValues::ParseLeadingInteger(element.Raw("shots"), value))
        shots = value;
    const std::string actionName = element.Attr<std::string>("action");
    action = g_scriptManager.FindAction(actionName);
    if (!action) {
        ScriptLog::Error(kUnknownAction, actionName);
        return false;
    }
    // Conditions added before a failing one stay in the list until the trigger is destroyed.
    for (Xml::Element child : element.Children("condition")) {
        svrScriptCondition* condition = g_scriptManager.CreateConditionFromXml(child);
        if (!condition || !AddCondition(condition))
            return false;
    }
    return true;
}

// Stops at the first condition that holds, so the later ones are not executed. With an empty list
// nothing holds and the trigger never fires.
bool svrScriptTrigger::AnyConditionHolds() {
    for (svrScriptCondition* condition : conditions)
        if (condition->Execute())
            return true;
    return false;
}

bool svrScriptTrigger::Execute() {
    if (shots == 0 || !AnyConditionHolds())
        return false;
    // Lowered before the action runs: an action that raises this trigger's own event must find the
    // shot already taken.
    if (shots > 0)
        --shots;
    action->Execute();
    return true;
}
