/*
 * Starts abilities the way a player's order does and reads back the effect messages. Each Use
 * finds the ability by name, sets a target if there is one and hands over to Start, which sets the
 * owner before the ability begins.
 */
#include "Tests/Game/Server/Abilities/Kinds/AbilityFixture.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace Tests {

// The return is a reference, so a missing ability cannot be reported by returning null; the
// exception ends the test after the failure is recorded.
svrUnitBaseAbility& AbilityFixture::Ability(const kaServerUnit& unit, const std::string& name) {
    svrUnitBaseAbility* ability = unit.GetAbility(name);
    EXPECT_NE(ability, nullptr) << unit.GetTemplate()->name << " lacks " << name;
    if (!ability)
        throw std::runtime_error("no ability " + name);
    return *ability;
}

void AbilityFixture::Use(kaServerUnit& unit, const std::string& name) {
    Start(unit, Ability(unit, name));
}

void AbilityFixture::Use(kaServerUnit& unit, const std::string& name, kaServerUnit& target) {
    svrUnitBaseAbility& ability = Ability(unit, name);
    ability.SetTargetUnit(&target);
    Start(unit, ability);
}

void AbilityFixture::Use(kaServerUnit& unit, const std::string& name, UnitCell cell) {
    svrUnitBaseAbility& ability = Ability(unit, name);
    ability.SetTargetPoint(cell);
    Start(unit, ability);
}

void AbilityFixture::Start(kaServerUnit& unit, svrUnitBaseAbility& ability) {
    // An ability that is neither ready nor queueable drops the order silently, though its target
    // has already been replaced by then.
    if (!ability.IsReady() && ability.canBeQueued == 0)
        return;
    ability.SetOwner(&unit);
    ability.Start();
}

std::vector<EffectMessage> AbilityFixture::Effects(const ListeningPlayer& player, PacketType type) {
    std::vector<EffectMessage> found;
    for (const kaNetPacket& sent : player.Of(type)) {
        kaNetPacket packet = AsReceived(sent);
        EffectMessage message;
        message.unitId = static_cast<int32_t>(packet.ReadU32());
        message.effect = packet.ReadString();
        message.targetId = static_cast<int32_t>(packet.ReadU32());
        message.cell = packet.ReadPoint();
        found.push_back(message);
    }
    return found;
}

bool AbilityFixture::IsGone(uint32_t unitId) const {
    const kaServerUnit* unit = Unit(unitId);
    // A unit counts as gone once it is dying, even while the server can still find it.
    return !unit || unit->IsDying();
}

} // namespace Tests
