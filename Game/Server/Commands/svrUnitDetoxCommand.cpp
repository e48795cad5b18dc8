#include "Game/Server/Commands/svrUnitDetoxCommand.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"

svrUnitDetoxCommand::svrUnitDetoxCommand(kaServerUnit& unit, uint32_t targetId, std::string abilityName)
    : svrUnitBaseCommand(unit), targetId(targetId), abilityName(std::move(abilityName)) {}

// The use counts whether or not there was anything to cure. A cured disease gives back the strength it
// had taken, so the clients hear the template's damage again.
bool svrUnitDetoxCommand::Start() {
    kaServerUnit* target = FindUnit(targetId);
    if (!target)
        return true;
    if (abilityName == "Detox") {
        target->RemoveInfluence("Poison");
    } else if (target->RemoveInfluence("Disease")) {
        kaNetPacket packet;
        Server().SendToAll(BuildPackUnitAttribute(packet, static_cast<int32_t>(targetId),
                                                  UnitAttribute::Damage, target->GetTemplate()->damage));
    }
    StartAbilityTimers(abilityName);
    SendEffectStart(abilityName, targetId);
    return true;
}

// The ability's name comes before the target here, unlike every other command with both.
void svrUnitDetoxCommand::Serialize(wkIStream& stream) {
    svrUnitBaseCommand::Serialize(stream);
    kaStream::Serialize(stream, abilityName);
    kaStream::Serialize(stream, targetId);
}
