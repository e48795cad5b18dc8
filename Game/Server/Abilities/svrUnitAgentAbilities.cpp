/*
 * Checks an agent's target and turns the use of an ability into commands on the owner's queue,
 * which do the real work later. Sabotage, poison and possession hand one final command to
 * QueueApproach, while pickpocketing, recruiting and turret mounting clear the queue and fill it
 * themselves. Commands that need a target unit get its id, not its pointer, along with the
 * ability's name and numbers. A Start that queues commands has therefore only given the order.
 */
#include "Game/Server/Abilities/svrUnitAgentAbilities.h"

#include "Game/Server/Commands/svrUnitEnterToCommand.h"
#include "Game/Server/Commands/svrUnitMountTurretCommand.h"
#include "Game/Server/Commands/svrUnitPickpocketCommand.h"
#include "Game/Server/Commands/svrUnitPossesionCommand.h"
#include "Game/Server/Commands/svrUnitRecruitCommand.h"
#include "Game/Server/Commands/svrUnitSabotageCommand.h"
#include "Game/Server/Commands/svrUnitStopCommand.h"
#include "Game/Server/Commands/svrUnitTouchCommand.h"
#include "Game/Server/Commands/svrUnitWalkToCommand.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Stockpile/Xml.h"

using namespace svrAbilityUnits;

namespace {

constexpr const char* kPoisonInfluence = "Poison";
constexpr const char* kTurretAttribute = "turret";
constexpr float kTouchDistance = 1.0f;
constexpr float kPossessionDistance = 5.0f;

} // namespace

bool PoisonCandidate(const kaServerUnit& owner, const kaServerUnit& candidate, float distance) {
    return svrAbilityTargeting::HostileCandidate(owner, candidate, distance) ||
           candidate.HasInfluence(kPoisonInfluence);
}

svrUnitPickpocketAbility::svrUnitPickpocketAbility(wkServerAbilitiesManager* manager,
                                                   const Xml::Element& ability)
    : svrUnitAbilityKind(manager, ability) {
    // The child element "money" replaces the default of 300; without it the 300 stays.
    ReadParameters(ability, {{"money", money}});
}

bool svrUnitPickpocketAbility::Start() {
    if (!targetUnit || targetUnit->IsStatic() || targetUnit->GetSide() != SideGood ||
        TemplateSpirit(*targetUnit) == 0)
        return false;
    owner->ClearCommands();
    owner->SetCamouflaged(true);
    const uint32_t target = targetUnit->GetId();
    // The commands are queued in the order they must run: come within kTouchDistance, stop, then
    // steal.
    owner->QueueCommand(std::make_unique<svrUnitEnterToCommand>(*owner, target, true, kTouchDistance));
    owner->QueueCommand(std::make_unique<svrUnitStopCommand>(*owner));
    owner->QueueCommand(std::make_unique<svrUnitPickpocketCommand>(*owner, target, name, money));
    return true;
}

svrUnitSabotageAbility::svrUnitSabotageAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability)
    : svrUnitAbilityKind(manager, ability) {
    ReadParameters(ability, {{"damage", damage}});
}

bool svrUnitSabotageAbility::Start() {
    if (!targetUnit || !targetUnit->IsStatic())
        return false;
    QueueApproach(*targetUnit, kTouchDistance,
                  std::make_unique<svrUnitSabotageCommand>(*owner, targetUnit->GetId(), name, damage));
    return true;
}

bool svrUnitPoisonAbility::Start() {
    if (!targetUnit || IsContainer(*targetUnit) || IsUntouchable(*targetUnit) || !owner->CanMove())
        return true;
    QueueApproach(*targetUnit, kTouchDistance,
                  std::make_unique<svrUnitTouchCommand>(*owner, targetUnit->GetId(), name, name));
    return true;
}

bool svrUnitPossesionAbility::Start() {
    if (!targetUnit || IsContainer(*targetUnit))
        return false;
    QueueApproach(*targetUnit, kPossessionDistance,
                  std::make_unique<svrUnitPossesionCommand>(*owner, targetUnit->GetId(), name));
    return true;
}

svrUnitRecruitAbility::svrUnitRecruitAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability)
    : svrUnitAbilityKind(manager, ability) {
    ReadParameters(ability, {{"spirit", spirit}, {"time", time}});
}

bool svrUnitRecruitAbility::Start() {
    if (!targetUnit)
        return false;
    // Tested before the other refusals because the owner is on its own side: it would otherwise be
    // judged by its template or by CanSway and get a misleading message.
    if (targetUnit == owner) {
        TellOwner(AbilityMessage::CannotRecruitSelf);
        return false;
    }
    if (targetUnit->IsStatic() || TemplateSpirit(*targetUnit) == 0) {
        TellOwner(AbilityMessage::CannotRecruitThat);
        return false;
    }
    // Only units of the user's own side must pass CanSway. Those of another side go on whatever
    // their spirit.
    if (targetUnit->GetSide() == owner->GetSide() && !CanSway(*targetUnit)) {
        TellOwner(AbilityMessage::SpiritTooWeak);
        return false;
    }
    // Counted before OnlyCounts looks at it. With canBeQueued 3 and a recruit command running, the
    // second and third orders raise the value to 2 and 3 and are only counted; the fourth makes it
    // 4, so the count restarts at 1 and the old commands are replaced.
    ++value;
    if (!OnlyCounts()) {
        value = 1;
        owner->ClearCommands();
        // Only an order that starts a new command records its target; a merely counted one leaves
        // the list and the queue as they are.
        owner->AddInsideUnit(targetUnit->GetId());
        owner->QueueCommand(
            std::make_unique<svrUnitRecruitCommand>(*owner, targetUnit->GetId(), name, spirit, time));
    }
    // Sent for counted orders too, so the player learns each new count; an order that starts
    // afresh reports 1.
    if (svrPlayer* player = owner->FindOwner()) {
        kaNetPacket packet;
        player->Send(BuildPackUnitRecruit(packet, static_cast<int32_t>(owner->GetId()), name, value));
    }
    return true;
}

// Lower spirit is the stronger for evil and higher for good. An evil user at 20 can sway a unit at
// 35, and a good one at 80 a unit at 60. Equal spirits, or a user of neither side, give false.
bool svrUnitRecruitAbility::CanSway(const kaServerUnit& target) const {
    const float own = owner->GetSpirit();
    const float theirs = target.GetSpirit();
    const uint8_t side = owner->GetSide();
    // A user whose template has no spirit has nothing to compare, so the target only needs room to
    // move: above 0 for evil, below kMaxSpirit for good.
    if (TemplateSpirit(*owner) == 0 &&
        ((side == SideEvil && theirs > 0) || (side == SideGood && theirs < kaBaseUnit::kMaxSpirit)))
        return true;
    return (side == SideEvil && own < theirs) || (side == SideGood && own > theirs);
}

// Expects the value to include the present order already. A canBeQueued of 0 turns counting off,
// so each accepted order then starts a new command.
bool svrUnitRecruitAbility::OnlyCounts() const {
    return owner->HasAutoAbilities() && canBeQueued != 0 &&
           owner->GetCurrentCommandType() == UnitCommandType::Recruit && value <= canBeQueued;
}

svrUnitMountTurretAbility::svrUnitMountTurretAbility(wkServerAbilitiesManager* manager,
                                                     const Xml::Element& ability)
    : svrUnitAbilityKind(manager, ability) {
    ReadParameters(ability, {{"price", price}, {"time", time}});
    // The turret's name is text in an attribute of "server", not a number in a child element, so
    // ReadParameters cannot fetch it. The default stays when the attribute is missing.
    if (const Xml::Element server = ability.Child("server"); server && server.Has(kTurretAttribute))
        turret = server.Attr<std::string>(kTurretAttribute);
}

bool svrUnitMountTurretAbility::Start() {
    owner->ClearCommands();
    // The walk must be queued ahead of the mounting. The price is only passed on to the mount
    // command; nothing is charged here.
    owner->QueueCommand(std::make_unique<svrUnitWalkToCommand>(*owner, targetCell, true));
    owner->QueueCommand(
        std::make_unique<svrUnitMountTurretCommand>(*owner, targetCell, price, time, name, turret));
    return true;
}
