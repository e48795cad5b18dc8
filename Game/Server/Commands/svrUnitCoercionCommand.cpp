/*
 * Takes a unit over in two steps. Start schedules the change of owner, inverts the target's spirit
 * and notes the previous owner, and Update makes the target aggressive and ends the command. The
 * target's id and the ability's name are saved, so a command loaded between the steps can still
 * finish.
 */
#include "Game/Server/Commands/svrUnitCoercionCommand.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Core/svrScheduledEventChanges.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"

svrUnitCoercionCommand::svrUnitCoercionCommand(kaServerUnit& unit, uint32_t targetId, std::string abilityName)
    : svrUnitBaseCommand(unit), targetId(targetId), abilityName(std::move(abilityName)) {}

// The target changes hands by a scheduled change, its spirit turns over, and the coercer remembers
// whose it was, so that the coercion can be undone when it ends.
bool svrUnitCoercionCommand::Start() {
    kaServerUnit* target = FindUnit(targetId);
    if (!target || target->GetContainerId() != kaBaseUnit::kNoId)
        return true;
    StartAbilityTimers(abilityName);
    SendEffectStart(abilityName, targetId);
    // The change is only scheduled, so GetOwner below still gives the previous owner.
    Server().ScheduleEvent(
        std::make_unique<svrScheduledEvent_ChangeUnit>(static_cast<int32_t>(targetId), unit->GetOwner(), true,
                                                       target->GetTemplate()->name, unit->GetSide()));
    // A target at full spirit drops to zero, and one at zero rises to full.
    target->ChangeSpirit(kaBaseUnit::kMaxSpirit - target->GetSpirit(), 0);
    unit->AddInsideUnit(target->GetOwner());
    unit->AddInsideUnit(targetId);
    return true;
}

bool svrUnitCoercionCommand::Update() {
    // Looked up again, as the target may have left the game since Start.
    if (kaServerUnit* target = FindUnit(targetId))
        target->ChangeAggressive(true);
    return true;
}

void svrUnitCoercionCommand::Serialize(wkIStream& stream) {
    svrUnitBaseCommand::Serialize(stream);
    kaStream::Serialize(stream, targetId);
    kaStream::Serialize(stream, abilityName);
}
