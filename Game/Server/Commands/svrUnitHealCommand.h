// Heal a unit step by step: the healer walks next to the target and adds hit points at a fixed interval
// until the target is whole. Ends when the target is whole, gone, inside another unit or on another
// side, or when no way leads to it.
#pragma once

#include "Game/Server/Commands/svrUnitBaseCommand.h"

#include <string>

class svrUnitHealCommand final : public svrUnitBaseCommand {
public:
    // `amount` of hit points per pulse, `interval` in ms between pulses.
    svrUnitHealCommand(kaServerUnit& healer, uint32_t targetId, std::string abilityName, float amount,
                       float interval);
    svrUnitHealCommand() = default;
    // Both units come out of their healing states, and the clients hear that the effect ended.
    ~svrUnitHealCommand() override;

    UnitCommandType GetType() const override { return UnitCommandType::Heal; }
    bool Start() override;
    bool Update() override;
    void Serialize(wkIStream& stream) override;

    uint32_t GetTargetId() const { return targetId; }

private:
    void Step(kaServerUnit& target);
    void Approach(kaServerUnit& target);
    void Pulse(kaServerUnit& target);

    uint32_t targetId = kNoUnit;
    std::string abilityName;
    uint32_t lastHeal = 0; // game ms
    uint32_t lastPlan = 0; // game ms
    float amount = 0;      // hit points per pulse
    float interval = 0;    // ms
    bool reservedFlag = false;
    bool done = false;
    uint8_t healerSide = 0;
    uint8_t healerPlayerId = 0;
    uint32_t reserved = 0;
    uint8_t targetSide = 0;
};
