// An action from the body of the text form.
#include "Game/Server/Script/svrScriptAction.h"

#include "Game/Server/Script/svrScriptLog.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Script/svrScriptOperator.h"
#include "Game/Server/Script/svrScriptOperatorCall.h"
#include "Game/Server/Script/svrScriptText.h"
#include "Game/Server/Script/svrScriptTrigger.h"

namespace {

constexpr std::string_view kSource = "Game\\Server\\svrScriptAction";
constexpr ScriptLog::Where kBodyStopped{kSource, 46, "svrScriptAction::Initialize"};
constexpr ScriptLog::Where kBadOperator{kSource, 85, "svrScriptAction::Initialize"};

bool IsNestedBlock(const std::string& keyword) {
    return keyword == "if" || keyword == "on";
}

// The operator that runs a nested block in its place: "call" of no action and the block's trigger.
std::string CallOf(const svrScriptTrigger& trigger) {
    return "call(\"\", \"" + trigger.GetName() + "\");";
}

} // namespace

bool svrScriptAction::Initialize(const svrScriptCallText& call) {
    if (!call.arguments.empty())
        name = call.arguments.front();
    std::string_view rest;
    const std::vector<std::string> statements = ScriptText::ParseBody(call.body, rest);
    if (!rest.empty())
        ScriptLog::Error(kBodyStopped, rest);
    for (const std::string& statement : statements) {
        if (IsNestedBlock(ScriptText::StatementKeyword(statement))) {
            if (svrScriptTrigger* nested = g_scriptManager.CreateTriggerFromText(statement, "if")) {
                if (svrScriptOperator* op = g_scriptManager.CreateOperatorFromText(CallOf(*nested))) {
                    // The block runs where it was written, whatever other trigger shares its name.
                    if (auto* call = dynamic_cast<svrScriptOperatorCall*>(op))
                        call->BindTrigger(nested);
                    AddOperator(op);
                }
            }
        } else if (svrScriptOperator* op = g_scriptManager.CreateOperatorFromText(statement)) {
            AddOperator(op);
        } else {
            ScriptLog::Error(kBadOperator);
        }
    }
    return true;
}
