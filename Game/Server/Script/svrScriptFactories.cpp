// The keyword tables of the script factories. A keyword names one class; the tables grow as the
// condition and operator families are added.
#include "Game/Server/Script/svrScriptCondition.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Script/svrScriptOperatorCall.h"
#include "Game/Server/Script/svrScriptOperatorTriggerEnable.h"
#include "Stockpile/Xml.h"

#include <span>
#include <string_view>

namespace {

template <typename Base, typename Derived>
Base* Make() {
    return new Derived();
}

struct OperatorType {
    std::string_view keyword;
    svrScriptOperator* (*make)();
};

struct ConditionType {
    std::string_view keyword;
    svrScriptCondition* (*make)();
};

constexpr OperatorType kOperatorTypes[] = {
    {"call", Make<svrScriptOperator, svrScriptOperatorCall>},
    {"trigger_enable", Make<svrScriptOperator, svrScriptOperatorTriggerEnable>},
};

// The condition families come with the conditions' own sources.
constexpr std::span<const ConditionType> kConditionTypes;

template <typename Type>
auto Create(std::span<const Type> table, const std::string& keyword) -> decltype(table[0].make()) {
    for (const Type& type : table)
        if (type.keyword == keyword)
            return type.make();
    return nullptr;
}

template <typename Object>
Object* InitializeOrDrop(Object* object, const Xml::Element& element) {
    if (object && !object->Initialize(element)) {
        delete object;
        return nullptr;
    }
    return object;
}

} // namespace

svrScriptCondition* svrScriptManager::CreateCondition(const std::string& keyword) const {
    return Create(kConditionTypes, keyword);
}

svrScriptOperator* svrScriptManager::CreateOperator(const std::string& keyword) const {
    return Create(std::span<const OperatorType>(kOperatorTypes), keyword);
}

svrScriptCondition* svrScriptManager::CreateConditionFromXml(const Xml::Element& element) const {
    if (!element.Has("type"))
        return nullptr;
    return InitializeOrDrop(CreateCondition(element.Attr<std::string>("type")), element);
}

svrScriptOperator* svrScriptManager::CreateOperatorFromXml(const Xml::Element& element) const {
    if (!element.Has("type"))
        return nullptr;
    return InitializeOrDrop(CreateOperator(element.Attr<std::string>("type")), element);
}
