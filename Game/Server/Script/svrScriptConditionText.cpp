// The sub-conditions of a condition from the text form's expressions: siblings are alternatives, and a
// condition call's "&&" chain becomes its children, so ( P && Q && R ) is P with child Q with child R.
#include "Game/Server/Script/svrScriptCondition.h"

#include "Game/Server/Script/svrScriptLog.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Script/svrScriptText.h"

namespace {

constexpr ScriptLog::Where kExpressionStopped{"Game\\Server\\svrScriptCondition", 44,
                                              "svrScriptCondition::Initialize"};

std::string Bracketed(const std::string& text) {
    return ScriptText::IsOneGroup(text) ? text : "(" + text + ")";
}

} // namespace

bool svrScriptCondition::Initialize(const std::string& expression, const std::string& childText) {
    if (expression.size() <= kEmptyChildText)
        return false;
    std::string_view rest;
    const std::vector<std::string> terms = ScriptText::ParseExpression(expression, rest);
    if (!rest.empty())
        ScriptLog::Error(kExpressionStopped, rest);
    if (terms.size() > 1) {
        for (const std::string& term : terms)
            if (svrScriptCondition* alternative =
                    g_scriptManager.CreateConditionFromText(Bracketed(term), {}))
                AddChild(alternative);
    } else if (terms.size() == 1) {
        std::string first;
        std::string others;
        ScriptText::SplitAndTerm(terms[0], first, others);
        if (svrScriptCondition* chain = g_scriptManager.CreateConditionFromText(first, Bracketed(others)))
            AddChild(chain);
    }
    if (childText.size() > kEmptyChildText) {
        groupCount = children.GetCount();
        Initialize(childText, std::string());
    }
    return true;
}
