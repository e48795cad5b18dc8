// Take poison off a unit, or disease under any other ability name than "Detox". Acts in Start,
// once the user stands at the target.
#pragma once

#include "Game/Server/Commands/svrUnitBaseCommand.h"

#include <string>

class svrUnitDetoxCommand final : public svrUnitBaseCommand {
public:
    svrUnitDetoxCommand(kaServerUnit& unit, uint32_t targetId, std::string abilityName);
    svrUnitDetoxCommand() = default;

    UnitCommandType GetType() const override { return UnitCommandType::Detox; }
    bool Start() override;
    void Serialize(wkIStream& stream) override;

private:
    uint32_t targetId = kNoUnit;
    std::string abilityName;
};
