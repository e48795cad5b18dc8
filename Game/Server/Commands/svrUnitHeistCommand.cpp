/*
 * Runs a robbery as a countdown with a dice roll at the end. Start hides the thief, Update counts
 * down and then calls Caught or GetAway, and the destructor restores a thief left hidden by an
 * early end.
 */
#include "Game/Server/Commands/svrUnitHeistCommand.h"

#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Commands/svrUnitStolenMoney.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

namespace {

constexpr int32_t kRollSides = 100;

} // namespace

svrUnitHeistCommand::svrUnitHeistCommand(kaServerUnit& unit, uint32_t targetId, std::string abilityName,
                                         float money, float chance, float seconds)
    : svrUnitBaseCommand(unit), targetId(targetId), abilityName(std::move(abilityName)), money(money),
      chance(chance), timeRemaining(seconds) {}

// The thief is hidden from Start on; one still hidden outside any unit when the robbery ends without
// an outcome (the queue cleared, the building gone) comes back where it stood.
svrUnitHeistCommand::~svrUnitHeistCommand() {
    // Off the map, in no container and not dying is the mark of an unfinished robbery. GetAway has
    // already put the thief back on the map, so ComeBack does not run twice.
    if (IsUnitInGame() && !unit->IsOnMap() && unit->GetContainerId() == kaBaseUnit::kNoId && !unit->IsDying())
        ComeBack();
}

bool svrUnitHeistCommand::Start() {
    StartAbilityTimers(abilityName);
    SendEffectStart(abilityName, targetId);
    unit->SetOnMap(false);
    unit->StopMoving(1, false);
    return true;
}

bool svrUnitHeistCommand::Update() {
    kaServerUnit* target = FindUnit(targetId);
    // The command just ends here; the destructor brings the thief back.
    if (!target)
        return true;
    timeRemaining -= TickSeconds();
    if (timeRemaining > 0)
        return false;
    const int32_t roll = svrRandom::Next() % kRollSides + 1;
    // `chance` is the chance to get away: at 30, a roll of 30 escapes and 31 is caught. At 100 the
    // thief is never caught.
    if (chance < static_cast<float>(roll))
        Caught();
    else
        GetAway(*target);
    return true;
}

void svrUnitHeistCommand::Caught() {
    SendEffectStop(abilityName, targetId);
    Kill(*unit, static_cast<int32_t>(unitId), -1);
    TellOwner(MessageId::ThiefCaught);
}

void svrUnitHeistCommand::GetAway(kaServerUnit& target) {
    // The haul lies between `money` divided by kLeastShare and `money`. The draw goes through the
    // virtual RandomAmount, so a derived class can replace it.
    StealMoney(*unit, target, RandomAmount(money / kLeastShare, money));
    ComeBack();
    TellOwner(MessageId::HeistDone);
}

void svrUnitHeistCommand::ComeBack() {
    // No cell is set, so the thief reappears where it was hidden.
    unit->SetOnMap(true);
    SendEffectStop(abilityName, targetId);
}

float svrUnitHeistCommand::RandomAmount(float min, float max) {
    return DrawAmount(min, max);
}

void svrUnitHeistCommand::Serialize(wkIStream& stream) {
    svrUnitBaseCommand::Serialize(stream);
    // The time left is stored, not the full length, so a loaded robbery goes on from where it was.
    kaStream::SerializeEach(stream, targetId, abilityName, money, chance, timeRemaining);
}
