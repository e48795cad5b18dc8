// Steal money at once from the player owning the target; on the next tick the thief's camouflage drops.
#pragma once

#include "Game/Server/Commands/svrUnitBaseCommand.h"

#include <string>

class svrUnitPickpocketCommand : public svrUnitBaseCommand {
public:
    // `money`: the most that can be stolen.
    svrUnitPickpocketCommand(kaServerUnit& unit, uint32_t targetId, std::string abilityName, float money);
    svrUnitPickpocketCommand() = default;

    UnitCommandType GetType() const override { return UnitCommandType::Pickpocket; }
    bool Start() override;
    bool Update() override;
    void Serialize(wkIStream& stream) override;
    // A draw from min up to below max in steps of (max - min) / 10000; min when max is not above it.
    virtual float RandomAmount(float min, float max);

private:
    uint32_t targetId = kNoUnit;
    std::string abilityName;
    float money = 0;
};
