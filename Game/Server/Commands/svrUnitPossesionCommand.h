// Turn a unit into an imp of the possessor's player, at the cost of the possessor's life. A lost
// soul is always possessed; any other needs a roll above its spirit. Acts in Start.
#pragma once

#include "Game/Server/Commands/svrUnitBaseCommand.h"

#include <string>

class svrUnitPossesionCommand final : public svrUnitBaseCommand {
public:
    svrUnitPossesionCommand(kaServerUnit& unit, uint32_t targetId, std::string abilityName);
    svrUnitPossesionCommand() = default;

    UnitCommandType GetType() const override { return UnitCommandType::Possesion; }
    bool Start() override;
    void Serialize(wkIStream& stream) override;

private:
    uint32_t targetId = kNoUnit;
    std::string abilityName;
};
