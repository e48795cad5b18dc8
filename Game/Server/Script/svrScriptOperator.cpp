/*
 * Gathers an operator's values in the order its parameters were declared, taking the default for
 * an absent attribute, then resolves them and passes them to the derived LowLevelInit, whose
 * answer decides whether initialization succeeded.
 */
#include "Game/Server/Script/svrScriptOperator.h"

#include "Stockpile/Xml.h"

void svrScriptOperator::DeclareParam(std::string name, std::string defaultValue) {
    params.push_back({std::move(name), std::move(defaultValue)});
}

bool svrScriptOperator::Initialize(const Xml::Element& element) {
    svrScriptValues values;
    for (const svrScriptParam& param : params) {
        const char* raw = element.Raw(param.name.c_str());
        values.push_back(raw ? raw : param.defaultValue);
    }
    return Initialize(std::move(values));
}

bool svrScriptOperator::Initialize(svrScriptValues values) {
    ScriptValues::Resolve(params, values);
    return LowLevelInit(values);
}
