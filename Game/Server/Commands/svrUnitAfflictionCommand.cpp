#include "Game/Server/Commands/svrUnitAfflictionCommand.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

namespace {

// A roll of 1 to this against the target's spirit decides an evil affliction.
constexpr int32_t kRollSides = 100;
// The id of the player that owns the town's own units and buildings.
constexpr uint8_t kNeutralPlayer = 0;

// The kind the target becomes: for an evil user, the plain kind it was made from when the roll beats its
// spirit; for a good user, a civilian when it is an evil spirit.
const kaUnitTemplate* AfflictedKind(const kaServerUnit& user, const kaServerUnit& target) {
    const kaUnitTemplateManager& templates = *user.GetServer().GetUnitTemplates();
    if (user.GetSide() == SideEvil) {
        const int32_t roll = svrRandom::Next() % kRollSides + 1;
        if (target.GetSpirit() < static_cast<float>(roll))
            return templates.FindByName(target.GetTemplate()->baseType, false);
        return nullptr;
    }
    return target.GetTemplate()->name == "EvilSpirit" ? templates.FindByName("CivilianMan", false) : nullptr;
}

} // namespace

svrUnitAfflictionCommand::svrUnitAfflictionCommand(kaServerUnit& unit, uint32_t targetId,
                                                   std::string abilityName)
    : svrUnitBaseCommand(unit), targetId(targetId), abilityName(std::move(abilityName)) {}

// The user itself is no target: removing it would delete the unit in the middle of its own command.
bool svrUnitAfflictionCommand::Start() {
    kaServerUnit* target = FindUnit(targetId);
    if (!target || target == unit || target->GetContainerId() != kaBaseUnit::kNoId)
        return true;
    if (const kaUnitTemplate* kind = AfflictedKind(*unit, *target)) {
        StartAbilityTimers(abilityName);
        SendEffectStart(abilityName, targetId);
        const UnitCell cell = target->GetCell();
        const auto id = static_cast<int32_t>(targetId);
        Server().RemoveUnit(id, false);
        if (svrPlayer* neutral = Server().FindPlayer(kNeutralPlayer))
            neutral->CreateUnit(kind->id, cell.x, cell.y, id, kind->hitPoints, kind->spirit, 0, 0, -1,
                                svrPlayer::kNoHistory, svrPlayer::kOwnSide, svrPlayer::kOwnSide);
        if (svrPlayer* owner = Server().FindPlayer(unit->GetOwner()))
            owner->AddScore(1);
    } else {
        TellOwner(MessageId::AfflictionFailed);
    }
    SendEffectStop(abilityName, kNoUnit);
    return true;
}

void svrUnitAfflictionCommand::Serialize(wkIStream& stream) {
    svrUnitBaseCommand::Serialize(stream);
    kaStream::Serialize(stream, targetId);
    kaStream::Serialize(stream, abilityName);
}
