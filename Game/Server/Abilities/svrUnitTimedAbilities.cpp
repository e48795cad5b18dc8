/*
 * Runs the abilities whose effect comes during their active time or at its end. PraySwear adds
 * spirit in Update each time its wait has passed, Scope widens the shooting range, and Swarm
 * summons imps in Start and removes them in Stop. SilentAttack and SuperPrayer only put the user
 * into the performing state in Start; the kill or the reward follows in Stop, and only if that
 * state has lasted until then. Units needed later are remembered by id and looked up again, since
 * they may be gone.
 */
#include "Game/Server/Abilities/svrUnitTimedAbilities.h"

#include "Engine/Api/wkIMap.h"
#include "Engine/Api/wkIStream.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Stockpile/Xml.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace svrAbilityUnits;

namespace {

// The states in which a praying unit gains spirit.
bool IsPrayerState(uint32_t state) {
    // Walking and running count as well, so a unit gains spirit on the move; in any state not
    // listed, such as attacking, it gains none.
    return state == StateIdle || state == StatePrayingIdle || state == kStatePraying ||
           state == StateWalking || state == StateRunning || state == StateBeingHealed;
}

// The template name of the summoned imps.
constexpr const char* kImp = "Imp";
// Imps appear up to this many cells from the summoner on either axis.
constexpr int32_t kSwarmReach = 10;
// Offsets from -10 to 10 make 21 cells on each axis.
constexpr int32_t kSwarmSide = 2 * kSwarmReach + 1;
// A silent attack is seen by the victim's comrades within this many times its range.
constexpr float kWitnessReach = 2;

} // namespace

svrUnitPraySwearAbility::svrUnitPraySwearAbility(wkServerAbilitiesManager* manager,
                                                 const Xml::Element& ability)
    : svrUnitAbilityKind(manager, ability) {
    ReadParameters(ability, {{"spirit", spirit}, {"time", time}});
}

void svrUnitPraySwearAbility::Serialize(wkIStream& stream) {
    svrUnitBaseAbility::Serialize(stream);
    // The time waited so far is saved, so that a loaded game does not start the wait for the next
    // gain afresh.
    kaStream::Serialize(stream, elapsed);
}

bool svrUnitPraySwearAbility::Start() {
    svrUnitBaseAbility::Start();
    // Only an idle unit takes up the prayer pose. A busy one keeps its orders and its state, and
    // Update still gives it spirit if that state allows.
    if (owner->GetState() == StateIdle) {
        owner->ClearCommands();
        owner->SetState(StatePrayingIdle);
    }
    SendEffectStart(-1, kaBaseUnit::kNoCell);
    return true;
}

void svrUnitPraySwearAbility::Update(float dt) {
    elapsed += dt;
    // The time goes on counting in states that gain nothing. Once it has passed, the gain comes at
    // the first update in which the unit is back in a suitable state.
    if (elapsed <= time || !IsPrayerState(owner->GetState()))
        return;
    // Any time beyond the wait is dropped, so one update gives at most one gain, however long it
    // was.
    elapsed = 0;
    const float before = owner->GetSpirit();
    const float after = before + spirit;
    // A message goes out only when the whole number changes, which spares traffic for small gains.
    // With a gain of 0.5, going from 10.2 to 10.7 sends nothing, and going from 10.7 to 11.2 sends
    // 11.2.
    if (std::floor(after) != std::floor(before))
        SendAttribute(*owner, UnitAttribute::Spirit, after);
    owner->ChangeSpirit(after, 0);
}

void svrUnitPraySwearAbility::Stop() {
    if (!owner)
        return;
    // Only the pose is undone; a unit that has since begun something else is not interrupted.
    if (owner->GetState() == StatePrayingIdle)
        owner->SetState(StateIdle);
    StopShowing();
}

bool svrUnitScopeAbility::Start() {
    owner->StopMoving(1, false);
    svrUnitBaseAbility::Start();
    // No view range is sent here, unlike in FarScope: the scope changes the shooting range alone.
    WidenShootRange();
    SendEffectStart(-1, kaBaseUnit::kNoCell);
    return true;
}

svrUnitSilentAttackAbility::svrUnitSilentAttackAbility(wkServerAbilitiesManager* manager,
                                                       const Xml::Element& ability)
    : svrUnitAbilityKind(manager, ability) {
    ReadParameters(ability, {{"range", range}});
}

void svrUnitSilentAttackAbility::Serialize(wkIStream& stream) {
    svrUnitBaseAbility::Serialize(stream);
    // The victim is the target of the use under way; the record has no field of its own for it.
    if (stream.IsReading())
        victimId = static_cast<uint32_t>(targetUnitId);
}

bool svrUnitSilentAttackAbility::Start() {
    if (!targetUnit)
        return false;
    // The user itself, units that strikes leave alone, and buildings and vehicles are refused with
    // a message; a missing target above fails without one.
    if (targetUnit == owner || IsUntouchable(*targetUnit) || IsContainer(*targetUnit)) {
        TellOwner(AbilityMessage::CannotAttackThat);
        return false;
    }
    const UnitCell from = owner->GetCell();
    const UnitCell to = targetUnit->GetCell();
    // Each axis is checked by itself, so the reach is a square. With a range of 3, a target 3
    // cells away on both axes is allowed, though it is more than 4 cells off in a straight line.
    if (std::abs(to.x - from.x) > range || std::abs(to.y - from.y) > range) {
        TellOwner(AbilityMessage::TooFarToAttack);
        return false;
    }
    svrUnitBaseAbility::Start();
    owner->ClearCommands();
    // This state marks the attack as under way. If anything changes it before the time is up, Stop
    // returns without killing.
    owner->SetState(kStatePerforming);
    victimId = targetUnit->GetId();
    SendEffectStart(static_cast<int32_t>(victimId), kaBaseUnit::kNoCell);
    return true;
}

void svrUnitSilentAttackAbility::Stop() {
    if (!owner || owner->GetState() != kStatePerforming)
        return;
    // The victim may have died during the wait, so it is found again by its id.
    kaServerUnit* victim = Server().GetUnit(static_cast<int32_t>(victimId));
    SetTargetUnit(victim);
    if (!victim) {
        SendEffectStop(-1, {0, 0});
        return;
    }
    // Settled before the kill, while the victim can still be asked for its side.
    const bool unseen = IsUnseen(*victim);
    if (!unseen)
        owner->SetCamouflaged(false);
    // The cell carries the outcome, not a place: {1, 1} is an unseen attack, {1, 0} a witnessed
    // one, and {0, 0} above means that the victim was gone.
    SendEffectStop(-1, {1, static_cast<int16_t>(unseen ? 1 : 0)});
    Kill(*victim, owner, static_cast<int32_t>(owner->GetId()), false);
    owner->SetState(StateIdle);
}

bool svrUnitSilentAttackAbility::IsUnseen(const kaServerUnit& victim) const {
    const wkPoint3 here = owner->GetWorldPosition();
    // Witnesses are measured in a circle around the user, not the victim. A range of 3 gives 6
    // cells, and a unit exactly at that distance sees nothing.
    const float reach = range * kWitnessReach * kWorldUnitsPerCell;
    bool unseen = true;
    ScanArea(owner->GetCell(), [&](kaServerUnit& unit) {
        if (&unit != owner && &unit != &victim && unit.GetSide() == victim.GetSide() &&
            Distance(unit.GetWorldPosition(), here) < reach)
            unseen = false;
    });
    return unseen;
}

svrUnitSuperPrayerAbility::svrUnitSuperPrayerAbility(wkServerAbilitiesManager* manager,
                                                     const Xml::Element& ability)
    : svrUnitAbilityKind(manager, ability) {
    ReadParameters(ability, {{"spirit_or_money", spiritOrMoney}});
}

bool svrUnitSuperPrayerAbility::Start() {
    svrUnitBaseAbility::Start();
    owner->ClearCommands();
    owner->SetState(kStatePerforming);
    SendEffectStart(-1, kaBaseUnit::kNoCell);
    return true;
}

void svrUnitSuperPrayerAbility::Stop() {
    // A prayer broken off by another state brings neither spirit nor money.
    if (!owner || owner->GetState() != kStatePerforming)
        return;
    if (owner->GetSide() == SideGood) {
        for (const auto& [id, unit] : Server().GetUnits()) {
            // Units of other players are passed over, and so are those whose template has no
            // spirit. The user is not excluded and gains like the rest.
            if (unit->GetOwner() != owner->GetOwner() || TemplateSpirit(*unit) <= 0)
                continue;
            unit->ChangeSpirit(unit->GetSpirit() + spiritOrMoney, 0);
            // The spirit is read back after the change, so the message tells what the unit really
            // holds.
            SendAttribute(*unit, UnitAttribute::Spirit, unit->GetSpirit());
        }
    } else if (svrPlayer* player = owner->FindOwner()) {
        player->SetMoney(player->GetMoney() + spiritOrMoney);
    }
    owner->SetState(StateIdle);
    StopShowing();
}

svrUnitSwarmAbility::svrUnitSwarmAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability)
    : svrUnitAbilityKind(manager, ability) {
    // Without a "server" element the number of imps keeps its default.
    if (const Xml::Element server = ability.Child("server"))
        ReadChildValueInt(server, "impnum", impnum);
}

void svrUnitSwarmAbility::Serialize(wkIStream& stream) {
    svrUnitBaseAbility::Serialize(stream);
    // The ids are saved so that a swarm summoned before saving can still be removed after loading.
    SerializeU32Array(stream, spawned);
}

bool svrUnitSwarmAbility::Start() {
    owner->StopMoving(1, false);
    svrUnitBaseAbility::Start();
    const kaUnitTemplate* imp = Server().GetUnitTemplates()->FindByName(kImp, false);
    svrPlayer* player = owner->FindOwner();
    // A missing imp template or player means that no imps come, yet the ability still starts and
    // shows its effect.
    for (int i = 0; imp && player && i < impnum; ++i) {
        UnitCell cell;
        // An imp without a free cell is left out and not tried again, so fewer than impnum may
        // appear.
        if (!DrawFreeCell(cell))
            continue;
        const int32_t id =
            player->CreateUnit(imp->id, cell.x, cell.y, -1, 0, -1, 0, 0, -1, svrPlayer::kNoHistory,
                               svrPlayer::kOwnSide, svrPlayer::kOwnSide);
        spawned.PushBack(static_cast<uint32_t>(id));
    }
    SendEffectStart(-1, kaBaseUnit::kNoCell);
    return true;
}

// Tries random cells in the square around the user, up to 21 * 21 = 441 times. Draws can repeat,
// so in a crowded place it can return false although a free cell remains; `cell` then holds the
// last one tried.
bool svrUnitSwarmAbility::DrawFreeCell(UnitCell& cell) const {
    const UnitCell centre = owner->GetCell();
    const wkIMap* map = Server().GetMap();
    for (int32_t draw = 0; map && draw < kSwarmSide * kSwarmSide; ++draw) {
        // With the centre at 50, a random number of 25 gives 25 % 21 = 4 and so the cell 4 + 40 =
        // 44.
        const int32_t x = svrRandom::Next() % kSwarmSide + (centre.x - kSwarmReach);
        const int32_t y = svrRandom::Next() % kSwarmSide + (centre.y - kSwarmReach);
        cell = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
        if (!map->IsCellBlocked(cell.x, cell.y) && !map->FindUnitAt(*owner, cell))
            return true;
    }
    return false;
}

void svrUnitSwarmAbility::Stop() {
    if (!owner)
        return;
    StopShowing();
    // A negative impnum is raised to 0 before the cast, which would otherwise turn it into a huge
    // count. With an impnum of 5 and only 3 imps placed, the count is 3.
    const uint32_t count = std::min(spawned.GetCount(), static_cast<uint32_t>(std::max(impnum, 0)));
    // Imps that died earlier are no longer found and are skipped.
    for (uint32_t i = 0; i < count; ++i)
        if (kaServerUnit* imp = Server().GetUnit(static_cast<int32_t>(spawned[i])))
            Kill(*imp, owner, -1, true);
    // Empties the list, so that the next use does not begin with the ids of this one.
    spawned.Clear();
}
