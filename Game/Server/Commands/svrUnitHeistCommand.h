// Rob a building over time: the thief is hidden inside it for the ability's active time, then either
// gets away with the money or is caught and dies. A robbery that ends otherwise (the queue cleared, the
// building gone) puts the thief back where it stood.
#pragma once

#include "Game/Server/Commands/svrUnitBaseCommand.h"

#include <string>

class svrUnitHeistCommand : public svrUnitBaseCommand {
public:
    // `money`: the most that can be stolen; `chance` in percent; `seconds` the robbery lasts.
    svrUnitHeistCommand(kaServerUnit& unit, uint32_t targetId, std::string abilityName, float money,
                        float chance, float seconds);
    svrUnitHeistCommand() = default;
    // A started robbery without an outcome brings the thief back.
    ~svrUnitHeistCommand() override;

    UnitCommandType GetType() const override { return UnitCommandType::Heist; }
    bool Start() override;
    bool Update() override;
    void Serialize(wkIStream& stream) override;
    // A draw from min up to below max in steps of (max - min) / 10000; min when max is not above it.
    virtual float RandomAmount(float min, float max);

private:
    void Caught();
    void GetAway(kaServerUnit& target);
    void ComeBack();

    uint32_t targetId = kNoUnit;
    std::string abilityName;
    float money = 0;
    float chance = 0;        // percent
    float timeRemaining = 0; // seconds
};
