/*
 * Looks the target up by id and lifts its "BurningTouch" influence. If there was one to lift, the
 * ability's timers start, the effect is shown and the clients hear that the state is off.
 */
#include "Game/Server/Commands/svrUnitDivineHealCommand.h"

#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"

namespace {

// The influence-state kind of the burning touch on the clients.
constexpr uint32_t kBurningTouchState = 1;

} // namespace

svrUnitDivineHealCommand::svrUnitDivineHealCommand(kaServerUnit& unit, uint32_t targetId,
                                                   std::string abilityName)
    : svrUnitBaseCommand(unit), targetId(targetId), abilityName(std::move(abilityName)) {}

bool svrUnitDivineHealCommand::Start() {
    kaServerUnit* target = FindUnit(targetId);
    // RemoveInfluence is both the act and the test, so it has to run before the timers start. A
    // target that is gone costs the user nothing either.
    if (!target || !target->RemoveInfluence("BurningTouch"))
        return true;
    StartAbilityTimers(abilityName);
    SendEffectStart(abilityName, targetId);
    kaNetPacket packet;
    Server().SendToAll(
        BuildPackInfluenceState(packet, static_cast<int32_t>(targetId), kBurningTouchState, false));
    return true;
}

void svrUnitDivineHealCommand::Serialize(wkIStream& stream) {
    svrUnitBaseCommand::Serialize(stream);
    kaStream::Serialize(stream, targetId);
    kaStream::Serialize(stream, abilityName);
}
