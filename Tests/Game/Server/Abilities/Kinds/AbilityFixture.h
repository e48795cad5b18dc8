// A real server on the test map with the shipped game data, a good and an evil player, and the ways of
// starting and watching abilities that the ability tests share.
#pragma once

#include "Game/Server/Abilities/svrUnitBaseAbility.h"
#include "Tests/Support/Simulation/UnitsTest.h"

#include <string>
#include <vector>

namespace Tests {

// One PackAbilityEffectStart or PackAbilityEffectStop as a client reads it.
struct EffectMessage {
    int32_t unitId = -1;
    std::string effect;
    int32_t targetId = -1;
    NetPoint cell;
};

class AbilityFixture : public UnitsTest {
protected:
    // The ability of that name on the unit; fails the test when the unit lacks it.
    svrUnitBaseAbility& Ability(const kaServerUnit& unit, const std::string& name);
    // The unit uses the ability as a player's request has it do: when it is ready or may be queued, with
    // no target, a unit or a cell, the unit as its owner.
    void Use(kaServerUnit& unit, const std::string& name);
    void Use(kaServerUnit& unit, const std::string& name, kaServerUnit& target);
    void Use(kaServerUnit& unit, const std::string& name, UnitCell cell);

    // The effect messages that the player has received, in order.
    static std::vector<EffectMessage> Effects(const ListeningPlayer& player, PacketType type);
    // Whether the unit is gone from the game or about to go.
    bool IsGone(uint32_t unitId) const;

private:
    void Start(kaServerUnit& unit, svrUnitBaseAbility& ability);
};

} // namespace Tests
