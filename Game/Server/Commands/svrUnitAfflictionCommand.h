// Turn a unit into another kind of the neutral side: an evil user's roll against the target's spirit
// makes it its base kind, a good user makes an evil spirit a civilian. Acts in Start.
#pragma once

#include "Game/Server/Commands/svrUnitBaseCommand.h"

#include <string>

class svrUnitAfflictionCommand final : public svrUnitBaseCommand {
public:
    svrUnitAfflictionCommand(kaServerUnit& unit, uint32_t targetId, std::string abilityName);
    svrUnitAfflictionCommand() = default;

    UnitCommandType GetType() const override { return UnitCommandType::Affliction; }
    bool Start() override;
    void Serialize(wkIStream& stream) override;

private:
    uint32_t targetId = kNoUnit;
    std::string abilityName;
};
