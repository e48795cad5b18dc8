/*
 * Holds the operators that loop over units and that set or change script variables. The loop makes
 * each selected unit the manager's local unit in turn while it runs a named action and trigger.
 * The variable operators register their name at initialization and afterwards use only the index.
 * Every Execute here answers true, so none of them stops the action that contains it.
 */
#include "Game/Server/Script/svrScriptOperatorFlow.h"

#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Script/svrScriptAction.h"
#include "Game/Server/Script/svrScriptLog.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Script/svrScriptTrigger.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Stockpile/Log.h"

#include <vector>

using namespace ScriptOperator;

namespace {

constexpr ScriptLog::Where kNoAction{"Game\\Server\\svrScriptOperatorForEveryUnit", 40,
                                     "svrScriptOperatorForEveryUnit::Execute"};
constexpr ScriptLog::Where kNoTrigger{"Game\\Server\\svrScriptOperatorForEveryUnit", 47,
                                      "svrScriptOperatorForEveryUnit::Execute"};
constexpr ScriptLog::Where kSetVarNoName{"Game\\Server\\svrScriptOperatorSetVar", 22,
                                         "svrScriptOperatorSetVar::LowLevelInit"};
constexpr ScriptLog::Where kChangeVarNoName{"Game\\Server\\svrScriptOperatorChangeVar", 25,
                                            "svrScriptOperatorChangeVar::LowLevelInit"};
constexpr ScriptLog::Where kChangeVarByZero{"Game\\Server\\svrScriptOperatorChangeVar", 58,
                                            "svrScriptOperatorChangeVar::LowLevelInit"};

// The side value that selects every side.
constexpr int kAnySide = 3;

} // namespace

svrScriptOperatorForEveryUnit::svrScriptOperatorForEveryUnit() {
    DeclareParam("unit_type", "AnyUnit");
    DeclareParam("unit_side", "AnySide");
    DeclareParam("action", "");
    DeclareParam("trigger", "");
}

// The type stays a word, since CheckUnitType tests it against each unit; the side is turned into
// its number once.
bool svrScriptOperatorForEveryUnit::LowLevelInit(const svrScriptValues& values) {
    typeWord = values[0];
    side = g_scriptManager.StrToSide(values[1]);
    actionName = values[2];
    triggerName = values[3];
    return true;
}

// Found objects are kept, and a name that is not found is searched for and logged again at the
// next run.
void svrScriptOperatorForEveryUnit::LookUp() {
    if (!action && !actionName.empty()) {
        action = g_scriptManager.FindAction(actionName);
        if (!action) {
            ScriptLog::Error(kNoAction);
            SC_LOG(srv, Error) << "Failed to find action " << actionName;
        }
    }
    if (!trigger && !triggerName.empty()) {
        trigger = g_scriptManager.FindTrigger(triggerName);
        if (!trigger) {
            ScriptLog::Error(kNoTrigger);
            SC_LOG(srv, Error) << "Failed to find trigger " << triggerName;
        }
    }
}

// A unit must pass both tests. An empty type word accepts every type.
bool svrScriptOperatorForEveryUnit::Selects(const kaServerUnit& unit) const {
    if (side != kAnySide && unit.GetSide() != side)
        return false;
    return typeWord.empty() || g_scriptManager.CheckUnitType(&unit, typeWord);
}

bool svrScriptOperatorForEveryUnit::Execute() {
    LookUp();
    svrServer& server = Server();
    // The ids are copied first because the action or trigger may add or remove units, which could
    // upset a walk over the live list. Units added during the run are not visited.
    std::vector<int32_t> snapshot;
    for (auto it = server.GetUnitsBegin(); it != server.GetUnitsEnd(); ++it)
        snapshot.push_back(it->first);
    for (int32_t id : snapshot) {
        // Looked up again by id, as an earlier round may have removed this unit.
        kaServerUnit* unit = server.GetUnit(id);
        if (!unit || !Selects(*unit))
            continue;
        // Loops can nest through the action or trigger, so the outer local unit is remembered and
        // put back after each round. It is held by id, not by pointer, because the unit may be
        // gone by then.
        const kaServerUnit* previous = g_scriptManager.GetLocalUnit();
        const int32_t previousId = previous ? IdOf(*previous) : -1;
        g_scriptManager.SetLocalUnitId(id);
        if (action)
            action->Execute();
        if (trigger)
            trigger->Execute();
        // If the outer unit no longer exists, or there was none, the local unit becomes -1.
        g_scriptManager.SetLocalUnitId(server.GetUnit(previousId) ? previousId : -1);
    }
    return true;
}

svrScriptOperatorSetVar::svrScriptOperatorSetVar() {
    DeclareParam("name", "");
    DeclareParam("value", "0");
}

bool svrScriptOperatorSetVar::LowLevelInit(const svrScriptValues& values) {
    name = values[0];
    if (name.empty())
        ScriptLog::Error(kSetVarNoName);
    value = values[1];
    // Registering a known name returns its existing index, so this operator and others that name
    // the variable work on the same value.
    index = g_scriptManager.VariableRegister(name);
    return true;
}

bool svrScriptOperatorSetVar::Execute() {
    g_scriptManager.VariableSet(index, value);
    return true;
}

svrScriptOperatorChangeVar::svrScriptOperatorChangeVar() {
    DeclareParam("name", "");
    DeclareParam("optype", "+=");
    DeclareParam("value", "0");
}

// A change that Read refuses ends here, before registration, so it adds no variable to the list.
bool svrScriptOperatorChangeVar::LowLevelInit(const svrScriptValues& values) {
    if (!change.Read(values[0], values[1], values[2], kChangeVarNoName, kChangeVarByZero))
        return false;
    index = g_scriptManager.VariableRegister(change.name);
    return true;
}

bool svrScriptOperatorChangeVar::Execute() {
    // Reads the stored text, applies the change to it and writes the result back under the same
    // index, so repeated runs build on one another.
    g_scriptManager.VariableSet(index, change.Applied(g_scriptManager.VariableGet(index)));
    return true;
}
