/*
 * Applies blessings, a draft and a randomly drawn gift to the units around the owner. Bless and
 * crowd worship share BlessAround, which moves spirit and then asks the kind's InfluenceFor which
 * influence a unit gets, an empty name meaning none. The intervention draws its outcome once in
 * Start and keeps it, because the effect messages at both start and end are built from it. Every
 * Start needs its owner set beforehand.
 */
#include "Game/Server/Abilities/svrUnitBlessingAbilities.h"

#include "Engine/Api/wkIStream.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Common/Util/kaFloatToInt.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>

using namespace svrAbilityUnits;

template <typename Self, uint32_t TypeId, svrAbilityTargeting::CandidateTest Test>
void svrUnitSpiritBlessingKind<Self, TypeId, Test>::BlessAround(float spirit, float area) const {
    // The choice of influence belongs to the derived kind, so it is reached through Self.
    const Self& self = static_cast<const Self&>(*this);
    // An evil owner turns a positive amount negative: a spirit of 5 lowers everyone reached by 5,
    // whatever their side.
    const float amount = this->CasterAmount(spirit);
    this->ForEachOtherAround(this->owner->GetCell(), area, [&](kaServerUnit& unit) {
        // Occupants get spirit and influence like units outside, but no effect message is sent for
        // them. The container itself gets neither.
        if (IsContainer(unit)) {
            this->ForOccupants(unit, [&](kaServerUnit& occupant) {
                if (TemplateSpirit(occupant) == 0)
                    return;
                this->ChangeSpiritBy(occupant, amount);
                const std::string influence = self.InfluenceFor(occupant, false);
                if (!influence.empty())
                    this->GiveInfluence(occupant, influence);
            });
            return;
        }
        if (TemplateSpirit(unit) == 0)
            return;
        this->ChangeSpiritBy(unit, amount);
        const std::string influence = self.InfluenceFor(unit, true);
        // The clients are shown the effect only on a unit that really took the influence; a
        // refusal leaves the spirit change in place.
        if (!influence.empty() && this->GiveInfluence(unit, influence))
            this->SendEffectStart(static_cast<int32_t>(unit.GetId()), kaBaseUnit::kNoCell);
    });
}

// Sides are compared, not players, so units of an ally on the owner's side get the influence named
// after the ability. The rest get an empty name.
template <typename Self, uint32_t TypeId, svrAbilityTargeting::CandidateTest Test>
std::string svrUnitSpiritBlessingKind<Self, TypeId, Test>::OwnSideInfluence(const kaServerUnit& unit) const {
    return unit.GetSide() == this->owner->GetSide() ? this->name : std::string();
}

// The template's members are defined in this source file, so each kind built on it needs its own
// instantiation here to link.
template class svrUnitSpiritBlessingKind<svrUnitBlessAbility, svrUnitBlessAbility::kTypeId,
                                         svrAbilityTargeting::EnemyCandidate>;
template class svrUnitSpiritBlessingKind<svrUnitCrowdWorship, svrUnitCrowdWorship::kTypeId,
                                         svrAbilityTargeting::FriendlyCandidate>;

svrUnitBlessAbility::svrUnitBlessAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability)
    : svrUnitSpiritBlessingKind(manager, ability) {
    ReadParameters(ability, {{"spirit", spirit}, {"area", area}});
}

bool svrUnitBlessAbility::Start() {
    owner->StopMoving(1, false);
    BlessAround(spirit, area);
    svrUnitBaseAbility::Start();
    SendEffectStart(-1, kaBaseUnit::kNoCell);
    return true;
}

std::string svrUnitBlessAbility::InfluenceFor(const kaServerUnit& unit, bool) const {
    return OwnSideInfluence(unit);
}

svrUnitCrowdWorship::svrUnitCrowdWorship(wkServerAbilitiesManager* manager, const Xml::Element& ability)
    : svrUnitSpiritBlessingKind(manager, ability) {
    ReadParameters(ability, {{"spirit", spirit}, {"area", area}});
}

bool svrUnitCrowdWorship::Start() {
    owner->StopMoving(1, false);
    SendEffectStart(-1, kaBaseUnit::kNoCell);
    BlessAround(spirit, area);
    svrUnitBaseAbility::Start();
    return true;
}

// A neutral outside listens, whoever the owner is. A neutral inside a container falls through to
// the side rule and gets an influence only from a neutral owner.
std::string svrUnitCrowdWorship::InfluenceFor(const kaServerUnit& unit, bool onMap) const {
    if (onMap && unit.GetSide() == SideNeutral)
        return kListenInfluence;
    return OwnSideInfluence(unit);
}

svrUnitDraftAbility::svrUnitDraftAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability)
    : svrUnitSeekingAbilityKind(manager, ability) {
    ReadParameters(ability, {{"area", area}});
}

bool svrUnitDraftAbility::Start() {
    owner->StopMoving(1, false);
    SendEffectStart(-1, kaBaseUnit::kNoCell);
    ForEachOtherAround(owner->GetCell(), area, [&](kaServerUnit& unit) {
        // Neutral and evil units outside are enthralled; units inside a container are not reached.
        if (unit.GetSide() != SideGood && !IsContainer(unit))
            Enthral(unit);
    });
    svrUnitBaseAbility::Start();
    return true;
}

svrUnitInterventionAbility::svrUnitInterventionAbility(wkServerAbilitiesManager* manager,
                                                       const Xml::Element& ability)
    : svrUnitAbilityKind(manager, ability) {
    ReadParameters(ability,
                   {{"spirit", spirit}, {"range", range}, {"hp", hp}, {"money", money}, {"food", food}});
}

// The outcome is saved so that a Stop after loading sends the same cell as before.
void svrUnitInterventionAbility::Serialize(wkIStream& stream) {
    svrUnitBaseAbility::Serialize(stream);
    kaStream::Serialize(stream, outcome);
}

bool svrUnitInterventionAbility::Start() {
    svrUnitBaseAbility::Start();
    // The cast comes before the remainder, so a negative draw still gives an outcome from 0 to
    // kOutcomes - 1.
    outcome = static_cast<uint32_t>(svrRandom::Next()) % kOutcomes;
    switch (outcome) {
    case Goods:
        GiveGoods();
        TellOwnerHere(AbilityMessage::GiftOfGoods);
        break;
    case Health:
        GiveHealth();
        TellOwnerHere(AbilityMessage::GiftOfHealth);
        break;
    case Spirit:
        GiveSpirit();
        TellOwnerHere(AbilityMessage::GiftOfSpirit);
        break;
    // Sight changes nothing on the server here; it differs by its message and by the cell sent
    // with the effect.
    default:
        TellOwnerHere(AbilityMessage::GiftOfSight);
        break;
    }
    // This must follow the draw, since EffectCell reads the outcome.
    SendEffectStart(-1, EffectCell());
    return true;
}

void svrUnitInterventionAbility::Stop() {
    // The end message carries -1 in place of the radius but keeps the y that marks sight or
    // another gift.
    SendEffectStop(-1, {-1, EffectCell().y});
}

void svrUnitInterventionAbility::GiveGoods() const {
    // An owner without a player gets no goods, while the rest of Start still runs.
    svrPlayer* player = owner->FindOwner();
    if (!player)
        return;
    player->SetMoney(player->GetMoney() + money);
    player->SetFood(player->GetFood() + food);
}

void svrUnitInterventionAbility::GiveHealth() const {
    ForEachOtherAround(owner->GetCell(), range, [&](kaServerUnit& unit) {
        if (unit.GetSide() != SideGood || IsContainer(unit))
            return;
        // Health is capped at the template's hit points: 90 of 100 with a gift of 30 gives 100.
        // The clients are sent the new total, not the gain.
        const float health = std::min(unit.GetHealth() + hp, unit.GetTemplate()->hitPoints);
        unit.SetHealth(health);
        SendAttribute(unit, UnitAttribute::HitPoints, health);
    });
}

void svrUnitInterventionAbility::GiveSpirit() const {
    // Units of every side gain, inside containers too, and the amount is used without
    // CasterAmount.
    ForEachOtherAround(owner->GetCell(), range, [&](kaServerUnit& unit) {
        ForOccupants(unit, [&](kaServerUnit& blessed) {
            if (TemplateSpirit(blessed) != 0)
                ChangeSpiritBy(blessed, spirit);
        });
    });
}

UnitCell svrUnitInterventionAbility::EffectCell() const {
    // The low 16 bits of the truncated range.
    const auto radius = static_cast<int16_t>(static_cast<uint32_t>(kaFloatToInt<int32_t>(range)) & 0xFFFFu);
    // This is not a place on the map: x carries the radius and y the kind of gift. A range of 30.7
    // gives {30, 0} for sight and {30, -1} for the others.
    return {radius, static_cast<int16_t>(outcome == Sight ? 0 : -1)};
}
