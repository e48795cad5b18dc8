/*
 * Tests whether a target suits an ability and, if so, sends the owner to it with a command that
 * does the work on arrival. Most kinds use QueueApproach with a touch or affliction distance,
 * while healing clears the queue and leaves everything to its own command. Building chooses
 * between raising an upgrade in a neutral building and entering one of the player's own. Coercion
 * also has a second half: its Stop hands the coerced units back from the pairs kept in the owner's
 * inside list.
 */
#include "Game/Server/Abilities/svrUnitApproachAbilities.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Server/Commands/svrUnitAfflictionCommand.h"
#include "Game/Server/Commands/svrUnitCoercionCommand.h"
#include "Game/Server/Commands/svrUnitDetoxCommand.h"
#include "Game/Server/Commands/svrUnitDivineHealCommand.h"
#include "Game/Server/Commands/svrUnitEnterCommand.h"
#include "Game/Server/Commands/svrUnitHealCommand.h"
#include "Game/Server/Commands/svrUnitHeistCommand.h"
#include "Game/Server/Commands/svrUnitTouchCommand.h"
#include "Game/Server/Core/svrScheduledEventChanges.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <memory>

using namespace svrAbilityUnits;

namespace {

// The template name of the one kind of unit without spirit that can still be
// afflicted.
constexpr const char* kAfflictableSpirit = "EvilSpirit";
constexpr const char* kSoldierCategory = "Soldier";
constexpr const char* kScrollType = "Scroll";

constexpr float kTouchDistance = 1.0f;
constexpr float kAfflictionDistance = 5.0f;
// A coerced unit's spirit becomes this much less its spirit when it goes back.
constexpr float kSpiritOnReturn = 100.0f;

} // namespace

bool svrUnitAfflictionAbility::Start() {
    if (!targetUnit || targetUnit->IsStatic())
        return false;
    const kaUnitTemplate& kind = *targetUnit->GetTemplate();
    // A template without spirit rules the target out, unless it is the one named exception.
    if (kind.spirit == 0 && kind.name != kAfflictableSpirit)
        return false;
    QueueApproach(*targetUnit, kAfflictionDistance,
                  std::make_unique<svrUnitAfflictionCommand>(*owner, targetUnit->GetId(), name));
    return true;
}

bool svrUnitBurningTouchAbility::Start() {
    // A refused target, or an owner that cannot move, still returns true, whereas affliction and
    // coercion answer false.
    if (!targetUnit || targetUnit->IsVehicle() || targetUnit->IsStatic() || IsUntouchable(*targetUnit) ||
        !owner->CanMove())
        return true;
    QueueApproach(*targetUnit, kTouchDistance,
                  std::make_unique<svrUnitTouchCommand>(*owner, targetUnit->GetId(), name, name));
    return true;
}

bool svrUnitCoercionAbility::Start() {
    if (!targetUnit || targetUnit->IsStatic() || targetUnit->GetTemplate()->baseCat != kSoldierCategory)
        return false;
    QueueApproach(*targetUnit, kTouchDistance,
                  std::make_unique<svrUnitCoercionCommand>(*owner, targetUnit->GetId(), name));
    return true;
}

void svrUnitCoercionAbility::Stop() {
    if (!owner)
        return;
    svrServer& server = owner->GetServer();
    // The list holds pairs: the former owner's number, then the unit's id. Testing i + 1 keeps the
    // loop within the list: an empty one gives no pass, and with 3 entries the odd last one is
    // ignored.
    for (uint32_t i = 0; i + 1 < owner->GetInsideCount(); i += 2) {
        // Entries are wider than a player number, so only the low byte is kept.
        const auto formerOwner = static_cast<uint8_t>(owner->GetInsideUnit(i) & 0xFF);
        kaServerUnit* coerced = server.GetUnit(static_cast<int32_t>(owner->GetInsideUnit(i + 1)));
        svrPlayer* player = server.FindPlayer(formerOwner);
        // The unit or its former player may be gone by now. Only that pair is skipped; the rest
        // are still returned.
        if (!coerced || !player)
            continue;
        // The return to the former player is scheduled as an event, with the same template name
        // and that player's side, and not made on the spot.
        server.ScheduleEvent(std::make_unique<svrScheduledEvent_ChangeUnit>(
            coerced->GetId(), formerOwner, true, coerced->GetTemplate()->name, player->GetSide()));
        // Mirrors the spirit on the scale of 100: a unit at 30 goes back with 70, and one at 100
        // with 0.
        coerced->ChangeSpirit(kSpiritOnReturn - coerced->GetSpirit(), owner->GetOwner());
    }
}

template <typename Self, uint32_t TypeId, svrAbilityTargeting::CandidateTest Test, typename Command>
bool svrUnitCureAbilityKind<Self, TypeId, Test, Command>::Start() {
    // The base class depends on the template parameters, so its members are found only through
    // this->.
    kaServerUnit* target = this->targetUnit;
    kaServerUnit& user = *this->owner;
    if (!target || !user.CanMove() || IsFullyHealed(*target))
        return false;
    this->QueueApproach(*target, kTouchDistance,
                        std::make_unique<Command>(user, target->GetId(), this->name));
    return true;
}

// The body of Start is in this source file, so each cure must be instantiated here for other files
// to link to it. A new cure kind needs its own line. Disease and poison share one command and
// differ in the candidate test and the ability's name.
template class svrUnitCureAbilityKind<svrUnitCureDiseaseAbility, svrUnitCureDiseaseAbility::kTypeId,
                                      svrAbilityTargeting::DiseasedFriendCandidate, svrUnitDetoxCommand>;
template class svrUnitCureAbilityKind<svrUnitDetoxAbility, svrUnitDetoxAbility::kTypeId,
                                      svrAbilityTargeting::PoisonedFriendCandidate, svrUnitDetoxCommand>;
template class svrUnitCureAbilityKind<svrUnitDivineHealAbility, svrUnitDivineHealAbility::kTypeId,
                                      svrAbilityTargeting::BurningFriendCandidate, svrUnitDivineHealCommand>;

svrUnitHealAbility::svrUnitHealAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability)
    : svrUnitSeekingAbilityKind(manager, ability) {
    ReadParameters(ability, {{"hp", hp}, {"time", time}});
}

bool svrUnitHealAbility::Start() {
    if (!targetUnit)
        return false;
    // Tested before health, so a damaged building or vehicle is told that it cannot be healed, and
    // an intact one gets the same answer.
    if (IsContainer(*targetUnit)) {
        TellOwner(AbilityMessage::CannotHealThat);
        return false;
    }
    if (IsFullyHealed(*targetUnit)) {
        TellOwner(AbilityMessage::NeedsNoHealing);
        return false;
    }
    // No approach is queued here: the heal command is the only order given and gets the target's
    // id, the hit points and the pace.
    owner->ClearCommands();
    owner->QueueCommand(std::make_unique<svrUnitHealCommand>(*owner, targetUnit->GetId(), name, hp, time));
    return true;
}

svrUnitHeistAbility::svrUnitHeistAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability)
    : svrUnitAbilityKind(manager, ability) {
    ReadParameters(ability, {{"money", money}, {"chance", chance}});
}

bool svrUnitHeistAbility::Start() {
    if (!targetUnit || !targetUnit->IsStatic() || targetUnit->GetSide() != SideGood)
        return false;
    // The ability's active time goes along to the command, together with the most it may take and
    // its chance.
    QueueApproach(
        *targetUnit, kTouchDistance,
        std::make_unique<svrUnitHeistCommand>(*owner, targetUnit->GetId(), name, money, chance, acttime));
    return true;
}

// Returns true on every path, even when the order is refused; the player learns of most refusals
// by a message at the owner's cell.
bool svrUnitBuildAbility::Start() {
    if (!targetUnit)
        return true;
    const kaUnitTemplate& kind = *targetUnit->GetTemplate();
    if (!targetUnit->IsStatic() || kind.baseType == kScrollType) {
        TellOwnerHere(AbilityMessage::CannotBuildThere);
        return true;
    }
    if (targetUnit->GetSide() == SideNeutral) {
        // Only the building's first upgrade is considered. An empty name skips the catalogue and
        // ends like a name that is not found, with NothingToBuild.
        const std::string upgrade = kind.GetUpgrade(0);
        const kaUnitTemplate* built =
            upgrade.empty()
                ? nullptr
                : owner->GetServer().GetUnitTemplates()->FindByName(upgrade, owner->GetSide() == SideEvil);
        if (!built) {
            TellOwnerHere(AbilityMessage::NothingToBuild);
            return true;
        }
        // The command gets the id and training price of the template to be built; the price is not
        // checked here.
        QueueApproach(*targetUnit, kTouchDistance,
                      std::make_unique<svrUnitEnterCommand>(*owner, targetUnit->GetId(), built->id,
                                                            built->trainPrice, 0.0f));
        return true;
    }
    // Neutral buildings are dealt with above. Ownership counts here, not side, so an ally's
    // building is refused like an enemy's.
    if (targetUnit->GetOwner() != owner->GetOwner()) {
        TellOwnerHere(AbilityMessage::CannotBuildThere);
        return true;
    }
    // For the player's own building, -1 stands in place of a template id and the price is 0: the
    // unit goes in and nothing is built.
    QueueApproach(*targetUnit, kTouchDistance,
                  std::make_unique<svrUnitEnterCommand>(*owner, targetUnit->GetId(), -1, 0.0f, 0.0f));
    return true;
}
