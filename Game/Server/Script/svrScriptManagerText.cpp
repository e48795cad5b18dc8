// The builders of the ".crs" text form: a file's statements become defines, actions and triggers, a
// trigger's body an action of its name, and every nested block a disabled trigger that a "call" runs.
#include "Game/Server/Script/svrScriptManager.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIFile.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Script/svrScriptAction.h"
#include "Game/Server/Script/svrScriptCondition.h"
#include "Game/Server/Script/svrScriptLog.h"
#include "Game/Server/Script/svrScriptOperator.h"
#include "Game/Server/Script/svrScriptText.h"
#include "Game/Server/Script/svrScriptTrigger.h"

#include <boost/format.hpp>

namespace {

constexpr std::string_view kSource = "Game\\Server\\ScriptManager";
// The text of the file from the first statement that does not parse.
constexpr ScriptLog::Where kFileStopped{kSource, 812, "svrScriptManager::LoadScriptText"};
// A condition call whose keyword is unknown, with the sub-conditions that go with it.
constexpr ScriptLog::Where kUnknownCondition{kSource, 905, "svrScriptManager::CreateConditionFromText"};
// Text nested deeper than the builders go.
constexpr ScriptLog::Where kConditionTooDeep{kSource, 897, "svrScriptManager::CreateConditionFromText"};
constexpr ScriptLog::Where kTriggerTooDeep{kSource, 861, "svrScriptManager::CreateTriggerFromText"};

constexpr const char* kReservedNameForm = "Reserved_Name_%1%";
constexpr const char* kNotSet = "0";
constexpr const char* kNotFlagSet = "1";
constexpr const char* kUnlimitedShots = "-1";
constexpr const char* kEnabled = "1";
constexpr const char* kDisabled = "0";
constexpr const char* kNestedKeyword = "if";

bool ReadWhole(wkIFile& file, std::string& text) {
    text.assign(file.GetSize(), '\0');
    uint32_t done = 0;
    while (done < text.size()) {
        const uint32_t read = file.Read(text.data() + done, static_cast<uint32_t>(text.size()) - done);
        if (read == 0)
            return false;
        done += read;
    }
    return true;
}

} // namespace

// One level of the builders' nesting; false from IsTooDeep past the bound.
class svrScriptManager::TextLevel {
public:
    explicit TextLevel(svrScriptManager& manager) : manager(manager) { ++manager.textNesting; }
    ~TextLevel() { --manager.textNesting; }
    TextLevel(const TextLevel&) = delete;
    TextLevel& operator=(const TextLevel&) = delete;
    bool IsTooDeep() const { return manager.textNesting > kMaxTextNesting; }

private:
    svrScriptManager& manager;
};

bool svrScriptManager::LoadScriptText(const std::string& path) {
    wkOwned<wkIFile> file = server->GetCore()->GetFile();
    if (!file)
        return false;
    // A map that names a script it lacks is broken: its mission would run without it.
    if (file->Open(path, wkIFile::ModeRead) != wkIFile::Opened)
        return false;
    std::string text;
    const bool read = ReadWhole(*file, text);
    file->Close();
    if (!read)
        return false;

    std::string_view rest;
    const std::vector<ScriptText::Statement> statements = ScriptText::ParseFile(text, rest);
    if (!rest.empty())
        ScriptLog::Error(kFileStopped, rest);
    // Every define before any object, so a define may stand below the statements that use it.
    for (const ScriptText::Statement& statement : statements)
        if (statement.kind == ScriptText::StatementKind::Define)
            defines.emplace(statement.name, statement.value);
    for (const ScriptText::Statement& statement : statements)
        if (statement.kind == ScriptText::StatementKind::Action)
            CreateActionFromText(statement.text, "");
    for (const ScriptText::Statement& statement : statements)
        if (statement.kind == ScriptText::StatementKind::Trigger)
            CreateTriggerFromText(statement.text, "on");
    return true;
}

svrScriptAction* svrScriptManager::CreateActionFromText(const std::string& text, const std::string& name) {
    svrScriptCallText call;
    if (!ScriptText::ParseAction(text, call))
        return nullptr;
    if (call.arguments.empty())
        call.arguments.emplace_back();
    if (!name.empty())
        call.arguments[0] = name;
    auto action = std::make_unique<svrScriptAction>();
    if (!action->Initialize(call))
        return nullptr;
    svrScriptAction* added = action.get();
    return AddAction(std::move(action)) ? added : nullptr;
}

svrScriptTrigger* svrScriptManager::CreateTriggerFromText(const std::string& text,
                                                          const std::string& keyword) {
    const TextLevel level(*this);
    if (level.IsTooDeep()) {
        ScriptLog::Error(kTriggerTooDeep, text);
        return nullptr;
    }
    svrScriptTriggerText statement;
    if (!ScriptText::ParseTrigger(text, statement))
        return nullptr;
    std::vector<std::string>& parameters = statement.parameters;
    if (parameters.empty())
        parameters.emplace_back(kUnlimitedShots);
    if (parameters.size() == 1)
        parameters.push_back(MakeReservedName());
    // A trigger's arguments are its shots and its name; any beyond them mean nothing.
    parameters.resize(svrScriptTriggerText::Name + 1);
    parameters.push_back(parameters[svrScriptTriggerText::Name]);
    parameters.emplace_back(keyword == kNestedKeyword ? kDisabled : kEnabled);
    // The trigger runs the action of its own body, never an earlier one that shares its name.
    statement.action = CreateActionFromText(statement.body, parameters[svrScriptTriggerText::Name]);
    auto trigger = std::make_unique<svrScriptTrigger>();
    if (!trigger->Initialize(statement))
        return nullptr;
    svrScriptTrigger* added = trigger.get();
    return AddTrigger(std::move(trigger)) ? added : nullptr;
}

svrScriptCondition* svrScriptManager::CreateConditionFromText(const std::string& text,
                                                              const std::string& childText) {
    const TextLevel level(*this);
    if (level.IsTooDeep()) {
        ScriptLog::Error(kConditionTooDeep, text);
        return nullptr;
    }
    bool negated = false;
    std::string keyword;
    std::vector<std::string> arguments;
    if (!ScriptText::ParseConditionCall(text, negated, keyword, arguments)) {
        auto node = std::make_unique<svrScriptCondition>();
        node->Initialize(text, childText);
        return node.release();
    }
    svrScriptCondition* condition = CreateCondition(keyword);
    if (!condition) {
        ScriptLog::Error(kUnknownCondition, childText.size() > svrScriptCondition::kEmptyChildText
                                                ? text + " && " + childText
                                                : text);
        return nullptr;
    }
    svrScriptValues values{negated ? kNotFlagSet : kNotSet};
    values.insert(values.end(), arguments.begin(), arguments.end());
    condition->Initialize(std::move(values), childText);
    return condition;
}

svrScriptOperator* svrScriptManager::CreateOperatorFromText(const std::string& text) {
    std::string keyword;
    svrScriptValues values;
    if (!ScriptText::ParseOperatorCall(text, keyword, values))
        return nullptr;
    std::unique_ptr<svrScriptOperator> op(CreateOperator(keyword));
    if (!op || !op->Initialize(std::move(values)))
        return nullptr;
    return op.release();
}

std::string svrScriptManager::MakeReservedName() {
    return (boost::format(kReservedNameForm) % reservedNames++).str();
}
