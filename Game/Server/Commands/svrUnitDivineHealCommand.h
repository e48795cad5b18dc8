// Take the burning touch off a unit. Acts in Start, once the user stands at the target; a unit
// without it is left alone and the ability's timers do not start.
#pragma once

#include "Game/Server/Commands/svrUnitBaseCommand.h"

#include <string>

class svrUnitDivineHealCommand final : public svrUnitBaseCommand {
public:
    svrUnitDivineHealCommand(kaServerUnit& unit, uint32_t targetId, std::string abilityName);
    svrUnitDivineHealCommand() = default;

    UnitCommandType GetType() const override { return UnitCommandType::DivineHeal; }
    bool Start() override;
    void Serialize(wkIStream& stream) override;

private:
    uint32_t targetId = kNoUnit;
    std::string abilityName;
};
