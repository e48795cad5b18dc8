// Damage a building at the cost of the saboteur's life: everyone inside loses half its health, the
// building the damage; a building brought to nothing is destroyed at once and lets its occupants out.
// The saboteur dies on the next tick.
#pragma once

#include "Game/Server/Commands/svrUnitBaseCommand.h"

#include <string>

class svrUnitSabotageCommand final : public svrUnitBaseCommand {
public:
    // `damage` in hit points.
    svrUnitSabotageCommand(kaServerUnit& unit, uint32_t targetId, std::string abilityName, float damage);
    svrUnitSabotageCommand() = default;

    UnitCommandType GetType() const override { return UnitCommandType::Sabotage; }
    // False when the target is gone: nothing was sabotaged and the saboteur lives.
    bool Start() override;
    bool Update() override;
    void Serialize(wkIStream& stream) override;

private:
    static constexpr float kOccupantShare = 0.5f;
    static constexpr float kLeastHealth = 1.0f;

    void HurtOccupants(const kaServerUnit& target) const;
    void Destroy(kaServerUnit& target) const;

    uint32_t targetId = kNoUnit;
    std::string abilityName;
    float damage = 0; // hit points
};
