/*
 * Compares a script variable, kept either by the manager or by a unit, with a fixed value. The
 * base class reads the shared parameters and judges the current text in Holds; the derived classes
 * differ in where they fetch that text. Both then leave the final answer to their children.
 */
#include "Game/Server/Script/svrScriptConditionVariables.h"

#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <boost/algorithm/string/predicate.hpp>

#include <cstdlib>

namespace {

using Where = ScriptLog::Where;

constexpr Where kCheckVarEmptyName{"Game\\Server\\svrScriptConditionCheckVar", 29,
                                   "svrScriptConditionCheckVar::LowLevelInit"};
constexpr Where kUnitCheckVarEmptyName{"Game\\Server\\svrScriptConditionUnitCheckVar", 29,
                                       "svrScriptConditionUnitCheckVar::LowLevelInit"};
constexpr Where kUnitCheckVarNoUnit{"Game\\Server\\svrScriptConditionUnitCheckVar", 57,
                                    "svrScriptConditionUnitCheckVar::Execute"};

constexpr const char* kTextWords[] = {"string", "str"};
constexpr const char* kNumberWords[] = {"number", "num"};

// Taking the list by reference keeps it an array, so the loop knows its length.
bool IsOneOf(const std::string& word, const auto& words) {
    for (const char* candidate : words)
        if (boost::algorithm::iequals(word, candidate))
            return true;
    return false;
}

} // namespace

// These four fill values[1] to values[4]; a parameter declared by a derived class follows at
// values[5].
svrScriptConditionVariable::svrScriptConditionVariable(const ScriptLog::Where& emptyName)
    : emptyName(emptyName) {
    DeclareParam("name", "");
    DeclareParam("optype", "==");
    DeclareParam("value", "0");
    DeclareParam("comparison", "num");
}

bool svrScriptConditionVariable::LowLevelInit(const svrScriptValues& values) {
    name = values[1];
    optype = g_scriptManager.StrToComp(values[2]);
    value = values[3];
    if (name.empty())
        ScriptLog::Error(emptyName);
    // A word from neither list leaves numeric at its initial value, without a report.
    if (IsOneOf(values[4], kTextWords))
        numeric = false;
    else if (IsOneOf(values[4], kNumberWords))
        numeric = true;
    return true;
}

// As text, "10" sorts before "9", since '1' is less than '9'.
bool svrScriptConditionVariable::CompareString(const std::string& current) const {
    // std::string orders by char_traits<char>::compare, which compares as unsigned char.
    return ScriptMatch::Compare(current, optype, value);
}

// As numbers, 10 is greater than 9. atoi stops at the first character that is no digit: "7.9"
// counts as 7, and empty text as 0.
bool svrScriptConditionVariable::CompareNumber(const std::string& current) const {
    return ScriptMatch::Compare(std::atoi(current.c_str()), optype, std::atoi(value.c_str()));
}

// The not flag reverses the whole comparison: a true result with not set gives true != true, so
// false.
bool svrScriptConditionVariable::Holds(const std::string& current) const {
    const bool result = numeric ? CompareNumber(current) : CompareString(current);
    return result != IsNot();
}

svrScriptConditionCheckVar::svrScriptConditionCheckVar() : svrScriptConditionVariable(kCheckVarEmptyName) {}

// The base must run first, as it fills the name registered here. Execute then reads through the
// stored result, not by name.
bool svrScriptConditionCheckVar::LowLevelInit(const svrScriptValues& values) {
    svrScriptConditionVariable::LowLevelInit(values);
    variable = g_scriptManager.VariableRegister(name);
    return true;
}

bool svrScriptConditionCheckVar::Execute() {
    return Holds(g_scriptManager.VariableGet(variable)) && svrScriptCondition::Execute();
}

svrScriptConditionUnitCheckVar::svrScriptConditionUnitCheckVar()
    : svrScriptConditionVariable(kUnitCheckVarEmptyName) {
    DeclareParam("unit", "0");
}

bool svrScriptConditionUnitCheckVar::LowLevelInit(const svrScriptValues& values) {
    svrScriptConditionVariable::LowLevelInit(values);
    unit = std::atoi(values[5].c_str());
    return true;
}

// A missing unit is false even with the not flag, because Holds is never reached.
bool svrScriptConditionUnitCheckVar::Execute() {
    const kaServerUnit* tested = ScriptMatch::Require(
        unit != 0 ? g_scriptManager.GetTargetUnit() : g_scriptManager.GetLocalUnit(), kUnitCheckVarNoUnit);
    return tested && Holds(tested->GetVar(name)) && svrScriptCondition::Execute();
}
