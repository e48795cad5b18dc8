/*
 * Puts a fresh copy of a named influence on the target, all within Start. The target and the
 * template are checked first, and only then do the ability's timers and effect begin.
 */
#include "Game/Server/Commands/svrUnitTouchCommand.h"

#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Influences/kaInfluenceItem.h"
#include "Game/Server/Influences/kaInfluenceTemplateManager.h"
#include "Game/Server/Units/kaServerUnit.h"

svrUnitTouchCommand::svrUnitTouchCommand(kaServerUnit& unit, uint32_t targetId, std::string abilityName,
                                         std::string influenceName)
    : svrUnitBaseCommand(unit), targetId(targetId), abilityName(std::move(abilityName)),
      influenceName(std::move(influenceName)) {}

bool svrUnitTouchCommand::Start() {
    kaServerUnit* target = FindUnit(targetId);
    // A target that is gone or sits inside another unit, or an empty influence name, ends Start
    // before any timer runs.
    if (!target || target->GetContainerId() != kaBaseUnit::kNoId || influenceName.empty())
        return true;
    const kaInfluenceTemplateManager* influences = Server().GetInfluenceTemplates();
    std::unique_ptr<kaInfluenceItem> influence =
        influences ? influences->CloneInfluence(influenceName) : nullptr;
    // Leaving here keeps the ability's timers untouched when there is nothing to apply.
    if (!influence)
        return false;
    StartAbilityTimers(abilityName);
    SendEffectStart(abilityName, targetId);
    // Ownership of the copy passes on here, so influence is empty afterwards.
    target->AddInfluence(std::move(influence), false);
    return true;
}

void svrUnitTouchCommand::Serialize(wkIStream& stream) {
    svrUnitBaseCommand::Serialize(stream);
    kaStream::SerializeEach(stream, targetId, abilityName, influenceName);
}
