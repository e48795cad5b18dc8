// "trigger_enable": enables or disables every trigger of a name.
#pragma once

#include "Game/Server/Script/svrScriptOperator.h"

class svrScriptOperatorTriggerEnable final : public svrScriptOperator {
public:
    svrScriptOperatorTriggerEnable();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    std::string name;
    bool enable = true;
};
