/*
 * Loads an action from XML and runs its operators. Initialize has the script manager build each
 * operator and passes it to AddOperator, which makes the action its owner until the destructor
 * deletes it. Execute counts running actions in a counter shared by all of them, so recursion
 * through other actions is bounded too.
 */
#include "Game/Server/Script/svrScriptAction.h"

#include "Game/Server/Script/svrScriptLog.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Script/svrScriptOperator.h"
#include "Stockpile/Xml.h"

namespace {

constexpr ScriptLog::Where kNoName{"Game\\Server\\svrScriptAction", 102, "svrScriptAction::Initialize"};
constexpr ScriptLog::Where kTooDeep{"Game\\Server\\svrScriptAction", 131, "svrScriptAction::Execute"};

// Actions now running, outermost first. Scripts run on the server thread only.
uint32_t nesting = 0;

class NestingLevel {
public:
    NestingLevel() { ++nesting; }
    ~NestingLevel() { --nesting; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
};

} // namespace

svrScriptAction::~svrScriptAction() {
    operators.DeleteAll();
}

bool svrScriptAction::AddOperator(svrScriptOperator* op) {
    if (operators.PushBack(op) >= 0)
        return true;
    delete op;
    return false;
}

bool svrScriptAction::Initialize(const Xml::Element& element) {
    if (!element)
        return false;
    if (!element.Has("name")) {
        ScriptLog::Error(kNoName);
        return false;
    }
    name = element.Attr<std::string>("name");
    for (Xml::Element child : element.Children("op")) {
        svrScriptOperator* op = g_scriptManager.CreateOperatorFromXml(child);
        // Operators added before a failure stay in the list and are deleted with the action.
        if (!op || !AddOperator(op))
            return false;
    }
    return true;
}

bool svrScriptAction::Execute() {
    if (nesting >= kMaxNesting) {
        ScriptLog::Error(kTooDeep, name);
        return false;
    }
    // With 63 actions running this one becomes the 64th and runs; with 64 the check above has
    // refused it. The destructor lowers the counter on every way out, exceptions included.
    NestingLevel level;
    return RunOperators();
}

bool svrScriptAction::RunOperators() {
    for (svrScriptOperator* op : operators)
        if (!op->Execute())
            return false;
    return true;
}
