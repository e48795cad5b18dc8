// The base of every script operator: one step of an action. Execute answers true to let the action go on
// and false to stop it. Concrete operators declare their parameters in their constructors and add only
// their LowLevelInit and Execute.
#pragma once

#include "Game/Server/Script/svrScriptParam.h"

#include <string>
#include <vector>

namespace Xml {
class Element;
}

class svrScriptOperator {
public:
    svrScriptOperator() = default;
    virtual ~svrScriptOperator() = default;
    svrScriptOperator(const svrScriptOperator&) = delete;
    svrScriptOperator& operator=(const svrScriptOperator&) = delete;

    virtual bool LowLevelInit(const svrScriptValues& /*values*/) { return true; }
    // The declared parameters from the element's attributes.
    virtual bool Initialize(const Xml::Element& element);
    virtual bool Initialize(svrScriptValues values);
    virtual bool Execute() { return true; }

    const std::vector<svrScriptParam>& GetParams() const { return params; }

protected:
    void DeclareParam(std::string name, std::string defaultValue);

private:
    std::vector<svrScriptParam> params;
};
