/*
 * Takes the money in Start and leaves the visible aftermath to Update, which ends the command on
 * its first call. Start returns true even when the target no longer exists, so Update still runs
 * and ends the camouflage although nothing was stolen.
 */
#include "Game/Server/Commands/svrUnitPickpocketCommand.h"

#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Commands/svrUnitStolenMoney.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

svrUnitPickpocketCommand::svrUnitPickpocketCommand(kaServerUnit& unit, uint32_t targetId,
                                                   std::string abilityName, float money)
    : svrUnitBaseCommand(unit), targetId(targetId), abilityName(std::move(abilityName)), money(money) {}

bool svrUnitPickpocketCommand::Start() {
    const kaServerUnit* target = FindUnit(targetId);
    if (!target)
        return true;
    StartAbilityTimers(abilityName);
    SendEffectStart(abilityName, kNoUnit);
    // The draw goes through the virtual RandomAmount, so a derived class can set the amount; its
    // lower bound is `money` divided by kLeastShare.
    StealMoney(*unit, *target, RandomAmount(money / kLeastShare, money));
    const UnitCell at = unit->GetCell();
    TellOwner(MessageId::PocketPicked, {at.x, at.y});
    return true;
}

// The theft gives the thief away.
bool svrUnitPickpocketCommand::Update() {
    unit->SetCamouflaged(false);
    SendEffectStop(abilityName, kNoUnit);
    return true;
}

float svrUnitPickpocketCommand::RandomAmount(float min, float max) {
    return DrawAmount(min, max);
}

void svrUnitPickpocketCommand::Serialize(wkIStream& stream) {
    svrUnitBaseCommand::Serialize(stream);
    kaStream::SerializeEach(stream, targetId, abilityName, money);
}
