// The conditions on the scripts' variables: "check_var" compares a script variable, "unit_check_var" a
// variable of the event's local or target unit, with a value, as texts or as the integers read from
// them. A variable that nothing has written reads as the empty text, which is 0 as a number. They belong
// to no event: they are tested during whatever event is dispatched.
#pragma once

#include "Game/Server/Script/svrScriptCondition.h"
#include "Game/Server/Script/svrScriptConditionMatch.h"

#include <string>

// The comparison that both keep: name, comparison code, value and mode.
class svrScriptConditionVariable : public svrScriptCondition {
public:
    // name, optype, value, comparison ("string" or "str" for texts, "number" or "num" for numbers, in
    // any case; any other word keeps numbers).
    bool LowLevelInit(const svrScriptValues& values) override;

protected:
    explicit svrScriptConditionVariable(const ScriptLog::Where& emptyName);
    // The variable's text against the value, inverted by the not flag.
    bool Holds(const std::string& current) const;
    // Byte by byte in unsigned order, a text before any longer one it begins.
    bool CompareString(const std::string& current) const;
    // The leading decimal integers (atoi) of both.
    bool CompareNumber(const std::string& current) const;

    std::string name;
    std::string value;
    int optype = ScriptCompareEqual;
    bool numeric = true;

private:
    ScriptLog::Where emptyName;
};

// "check_var": a script variable, registered at load, so that it is in every saved game from then on.
class svrScriptConditionCheckVar final : public svrScriptConditionVariable {
public:
    svrScriptConditionCheckVar();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    int variable = -1;
};

// "unit_check_var": a variable of the event's local unit (unit 0) or of its target unit (any other).
class svrScriptConditionUnitCheckVar final : public svrScriptConditionVariable {
public:
    svrScriptConditionUnitCheckVar();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    int unit = 0;
};
