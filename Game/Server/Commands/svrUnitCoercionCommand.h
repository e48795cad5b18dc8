// Take a soldier over for the own player. Acts in Start; the next tick the coerced unit turns
// aggressive. The coercer keeps (previous owner, coerced unit) pairs in its inside list.
#pragma once

#include "Game/Server/Commands/svrUnitBaseCommand.h"

#include <string>

class svrUnitCoercionCommand final : public svrUnitBaseCommand {
public:
    svrUnitCoercionCommand(kaServerUnit& unit, uint32_t targetId, std::string abilityName);
    svrUnitCoercionCommand() = default;

    UnitCommandType GetType() const override { return UnitCommandType::Coercion; }
    bool Start() override;
    bool Update() override;
    void Serialize(wkIStream& stream) override;

private:
    uint32_t targetId = kNoUnit;
    std::string abilityName;
};
