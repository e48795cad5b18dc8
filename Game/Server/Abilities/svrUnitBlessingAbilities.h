// The abilities that bless the units around their user at once: Bless and CrowdWorship move everybody's
// spirit and give the user's own side the influence named after the ability, Draft gives that influence
// to those who are not of the good side, and Intervention draws one of four blessings. They work around
// the user's cell; the user itself is never among those blessed.
#pragma once

#include "Game/Server/Abilities/svrUnitAbilityKind.h"

#include <string>

// What Bless and CrowdWorship share: everybody around with spirit gains the caster's amount, and the
// influence that Self::InfluenceFor names, if any.
template <typename Self, uint32_t TypeId, svrAbilityTargeting::CandidateTest Test>
class svrUnitSpiritBlessingKind : public svrUnitSeekingAbilityKind<Self, TypeId, Test> {
protected:
    using svrUnitSeekingAbilityKind<Self, TypeId, Test>::svrUnitSeekingAbilityKind;

    // Moves the spirit of everybody within `area` cells by the caster's `spirit`. The influence goes
    // onto a unit when InfluenceFor (unit, on the map or inside) names one; those on the map that take
    // it are named in an effect message each.
    void BlessAround(float spirit, float area) const;
    // The ability's own influence for the user's side, none for the others.
    std::string OwnSideInfluence(const kaServerUnit& unit) const;
};

class svrUnitBlessAbility final
    : public svrUnitSpiritBlessingKind<svrUnitBlessAbility, 6, svrAbilityTargeting::EnemyCandidate> {
public:
    svrUnitBlessAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    bool Start() override;
    std::string InfluenceFor(const kaServerUnit& unit, bool onMap) const;

    float spirit = 10;
    float area = 20;
};

// As Bless, with effect messages first, and neutral listeners on the map get the influence "Listen".
class svrUnitCrowdWorship final
    : public svrUnitSpiritBlessingKind<svrUnitCrowdWorship, 9, svrAbilityTargeting::FriendlyCandidate> {
public:
    svrUnitCrowdWorship(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    bool Start() override;
    std::string InfluenceFor(const kaServerUnit& unit, bool onMap) const;

    float spirit = 20;
    float area = 20;
};

class svrUnitDraftAbility final
    : public svrUnitSeekingAbilityKind<svrUnitDraftAbility, 12, svrAbilityTargeting::FriendlyCandidate> {
public:
    svrUnitDraftAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    bool Start() override;

    float area = 50;
};

// One blessing of four, drawn at each use: goods for the player, health for the good side around, spirit
// for everybody around, or sight of a far place for the player. The draw is saved with the ability, so
// that its end tells the program the same.
class svrUnitInterventionAbility final : public svrUnitAbilityKind<svrUnitInterventionAbility, 32> {
public:
    enum Outcome : uint32_t { Goods = 0, Health = 1, Spirit = 2, Sight = 3, kOutcomes = 4 };

    svrUnitInterventionAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    void Serialize(wkIStream& stream) override;
    bool Start() override;
    void Stop() override;

    float spirit = 15;
    float range = 20;
    float hp = 20;
    float money = 5000;
    float food = 500;
    uint32_t outcome = Goods;

private:
    void GiveGoods() const;
    void GiveHealth() const;
    void GiveSpirit() const;
    // The cell of the effect messages: x the range, y 0 for a sight (which the program reveals) and -1
    // for every other outcome.
    UnitCell EffectCell() const;
};
