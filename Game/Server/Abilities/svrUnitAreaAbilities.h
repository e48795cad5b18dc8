// The abilities that act once on the units around their user as they start: a thunder that strikes the
// neutral and evil and lifts the good, a song that moves everybody's spirit, performances and sanctuary
// that give the influence named after the ability, a war cry for the player's soldiers, a riot among the
// fighters, and a rumble that calls the player's thieves and thugs. What lasts is an influence.
#pragma once

#include "Game/Server/Abilities/svrUnitAbilityKind.h"

// The good side around gains spirit and is drawn to the user's player; the others take damage that
// falls off from the user, those of evil harder, and whoever survives with spirit is lifted too.
class svrUnitLordsThunderAbility final : public svrUnitAbilityKind<svrUnitLordsThunderAbility, 20> {
public:
    svrUnitLordsThunderAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    bool Start() override;

    float dmgarea = 50;
    float darkmindmg = 40;
    float darkmaxdmg = 80;
    float neutralmindmg = 5;
    float neutralmaxdmg = 15;
    float spirit = 10;

private:
    // Spirit up by "spirit" and the user's player as the recruiter.
    void Lift(kaServerUnit& unit) const;
};

// Everybody around with spirit, friend or foe, gains the caster's amount.
class svrUnitSingAbility final
    : public svrUnitSeekingAbilityKind<svrUnitSingAbility, 4, svrAbilityTargeting::FriendlyCandidate> {
public:
    svrUnitSingAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    bool Start() override;

    float spirit = 5;
    float area = 10;
};

// Everybody around with spirit, whatever the side; nobody inside a building or vehicle.
class svrUnitPerformAbility final : public svrUnitAbilityKind<svrUnitPerformAbility, 11> {
public:
    svrUnitPerformAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    bool Start() override;

    float area = 20;
};

// Everybody around but the evil side and those that strikes leave alone.
class svrUnitSanctuaryAbility final
    : public svrUnitSeekingAbilityKind<svrUnitSanctuaryAbility, 34, svrAbilityTargeting::FriendlyCandidate> {
public:
    svrUnitSanctuaryAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    bool Start() override;

    float area = 20;
};

// The player's soldiers around, the user among them when it is one, get the influence.
class svrUnitWarCryAbility final
    : public svrUnitSeekingAbilityKind<svrUnitWarCryAbility, 23, svrAbilityTargeting::EnemyCandidate> {
public:
    svrUnitWarCryAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    bool Start() override;

    float area = 50;
};

// The fighters around with spirit, civilians apart, riot: the riot influence makes them attack anyone
// near but the user.
class svrUnitRiotAbility final : public svrUnitAbilityKind<svrUnitRiotAbility, 25> {
public:
    svrUnitRiotAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    // From the user's cell, a cell among the enemies near it.
    bool FindTarget(wkIMap& map, kaServerUnit& user, kaServerUnit*& target, UnitCell& cell) override;
    bool Start() override;

    float area = 100;
};

// The player's thieves and thugs in the sectors around the user, however far, walk to it.
class svrUnitRumbleAbility final : public svrUnitAbilityKind<svrUnitRumbleAbility, 33> {
public:
    using svrUnitAbilityKind::svrUnitAbilityKind;
    bool Start() override;
};
