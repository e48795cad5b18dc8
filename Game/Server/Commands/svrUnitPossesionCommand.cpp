#include "Game/Server/Commands/svrUnitPossesionCommand.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

namespace {

constexpr int32_t kRollSides = 100;

// A lost soul is always possessed; any other needs a spirit below the roll and a soul of its own.
bool YieldsTo(const kaServerUnit& target) {
    if (target.GetTemplate()->name == "LostSoul")
        return true;
    const int32_t roll = svrRandom::Next() % kRollSides + 1;
    return target.GetSpirit() < static_cast<float>(roll) && target.GetTemplate()->spirit > 0;
}

} // namespace

svrUnitPossesionCommand::svrUnitPossesionCommand(kaServerUnit& unit, uint32_t targetId,
                                                 std::string abilityName)
    : svrUnitBaseCommand(unit), targetId(targetId), abilityName(std::move(abilityName)) {}

// The user itself is no target: removing it would delete the unit in the middle of its own command.
bool svrUnitPossesionCommand::Start() {
    kaServerUnit* target = FindUnit(targetId);
    if (!target || target == unit || target->GetContainerId() != kaBaseUnit::kNoId)
        return true;
    StartAbilityTimers(abilityName);
    SendEffectStart(abilityName, kNoUnit);
    if (!YieldsTo(*target))
        return true;
    if (const kaUnitTemplate* imp = Server().GetUnitTemplates()->FindByName("Imp", false)) {
        const UnitCell cell = target->GetCell();
        const auto id = static_cast<int32_t>(targetId);
        Server().RemoveUnit(id, false);
        if (svrPlayer* owner = Server().FindPlayer(unit->GetOwner()))
            owner->CreateUnit(imp->id, cell.x, cell.y, id, imp->hitPoints, imp->spirit, 0, 0, -1,
                              svrPlayer::kNoHistory, svrPlayer::kOwnSide, svrPlayer::kOwnSide);
    }
    Kill(*unit, static_cast<int32_t>(unitId), -1);
    return true;
}

void svrUnitPossesionCommand::Serialize(wkIStream& stream) {
    svrUnitBaseCommand::Serialize(stream);
    kaStream::Serialize(stream, targetId);
    kaStream::Serialize(stream, abilityName);
}
