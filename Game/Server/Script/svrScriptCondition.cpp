/*
 * Holds what conditions share: declared parameters, sub-conditions and the "not" flag. Initialize
 * makes one value per declared parameter, resolves the values and passes them to LowLevelInit,
 * then builds the sub-conditions. Execute here asks only the sub-conditions; a derived class can
 * call it after its own test.
 */
#include "Game/Server/Script/svrScriptCondition.h"

#include "Game/Server/Script/svrScriptLog.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Stockpile/Xml.h"

namespace {

constexpr ScriptLog::Where kLowLevelInitFailed{"Game\\Server\\svrScriptCondition", 128,
                                               "svrScriptCondition::Initialize"};

} // namespace

svrScriptCondition::svrScriptCondition() {
    // Declared before any parameter of a derived class, so "not" is value 0 and the others start
    // at 1.
    DeclareParam("not", "0");
}

svrScriptCondition::~svrScriptCondition() {
    children.DeleteAll();
}

void svrScriptCondition::DeclareParam(std::string name, std::string defaultValue) {
    params.push_back({std::move(name), std::move(defaultValue)});
}

bool svrScriptCondition::AddChild(svrScriptCondition* child) {
    if (children.PushBack(child) >= 0)
        return true;
    delete child;
    return false;
}

bool svrScriptCondition::LowLevelInit(const svrScriptValues& /*values*/) {
    return true;
}

bool svrScriptCondition::Initialize(const Xml::Element& element) {
    svrScriptValues values;
    for (const svrScriptParam& param : params) {
        const char* raw = element.Raw(param.name.c_str());
        // One value per parameter, in declaration order, because LowLevelInit reads them by index.
        values.push_back(raw ? raw : param.defaultValue);
    }
    Initialize(std::move(values));
    for (Xml::Element child : element.Children("condition")) {
        svrScriptCondition* condition = g_scriptManager.CreateConditionFromXml(child);
        if (!condition || !AddChild(condition))
            return false;
    }
    return true;
}

bool svrScriptCondition::Initialize(svrScriptValues values, const std::string& childText) {
    // With three parameters and one value given, defaults 1 and 2 are appended. As "not" is
    // declared by the constructor, values[0] exists below.
    for (size_t i = values.size(); i < params.size(); ++i)
        values.push_back(params[i].defaultValue);
    // Read from the raw text: a define reference or "#def" here leaves the flag clear.
    notFlag = ScriptValues::LeadingInteger(values[0]) != 0;
    ScriptValues::Resolve(params, values);
    if (!LowLevelInit(values))
        ScriptLog::Error(kLowLevelInitFailed);
    if (childText.size() > kEmptyChildText)
        Initialize(childText, std::string());
    return true;
}

bool svrScriptCondition::AnyChildHolds(uint32_t first, uint32_t end) {
    for (uint32_t i = first; i < end; ++i)
        if (children[i]->Execute())
            return true;
    return false;
}

bool svrScriptCondition::Execute() {
    if (children.IsEmpty())
        return true;
    if (groupCount > 0 && !AnyChildHolds(0, groupCount))
        return false;
    // With groupCount 2 and three children, child 0 or 1 must hold and then child 2 decides. When
    // the group is all the children, the comparison answers true; asking the empty range would
    // give false.
    return groupCount == children.GetCount() || AnyChildHolds(groupCount, children.GetCount());
}
