// The combat abilities. Fireball and GodlyStrike hit the area around a cell within their shooting
// distance, HellPit the area around its user; the damage falls off from the centre to the edge. The last
// two spare the user's own side, whose spirit they drain instead. CryOfDespair turns the units around its
// user against one target until its time runs out.
#pragma once

#include "Game/Common/Util/kaArray.h"
#include "Game/Server/Abilities/svrUnitAbilityKind.h"

// Every unit of another side in the area, neutral ones too, and buildings and vehicles as well.
class svrUnitFireballAbility final
    : public svrUnitAimingAbilityKind<svrUnitFireballAbility, 16, svrAbilityTargeting::EnemyCandidate> {
public:
    svrUnitFireballAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    // False, nothing done, for a cell beyond the shooting distance.
    bool Start() override;

    float shootdist = 100; // cells
    float dmgarea = 20;    // cells
    float mindmg = 40;     // at the edge
    float maxdmg = 80;     // at the centre
};

// What GodlyStrike and HellPit share: the units that the strike reaches, with the user's own side in
// buildings and vehicles drained of spirit and everyone else in them left alone.
class svrUnitSmitingKind : public svrAbilityKindBase {
protected:
    using svrAbilityKindBase::svrAbilityKindBase;
    // Each unit around the centre but the user, outside, not left alone by strikes and not "Special":
    // those on the map go to `smite`, the user's side inside buildings and vehicles loses `spirit`.
    void SmiteAround(UnitCell centre, float area, float spirit, const Visit& smite) const;
};

// Enemies lose hit points, the user's side spirit.
class svrUnitGodlyStrikeAbility final
    : public svrUnitAimingAbilityKind<svrUnitGodlyStrikeAbility, 18, svrAbilityTargeting::EnemyCandidate,
                                      svrUnitSmitingKind> {
public:
    svrUnitGodlyStrikeAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    // False, nothing done, for a cell beyond the shooting distance.
    bool Start() override;

    float shootdist = 80;
    float dmgarea = 10;
    float mindmg = 10;
    float maxdmg = 40;
    float spirit = 10;
};

// Around the user: the other side loses hit points; the user's side and the neutral lose spirit.
class svrUnitHellPitAbility final
    : public svrUnitAimingAbilityKind<svrUnitHellPitAbility, 24, svrAbilityTargeting::EnemyCandidate,
                                      svrUnitSmitingKind> {
public:
    svrUnitHellPitAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    bool Start() override;

    float dmgarea = 50;
    float mindmg = 30;
    float maxdmg = 60;
    float spirit = 10;
};

// The units of either side around the user attack the target, which may not be of the user's own
// player; the end calls every attacker of every use so far off again.
class svrUnitCryOfDespairAbility final
    : public svrUnitAimingAbilityKind<svrUnitCryOfDespairAbility, 35, svrAbilityTargeting::EnemyCandidate> {
public:
    svrUnitCryOfDespairAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    // The base record, the victim's id, then the attackers.
    void Serialize(wkIStream& stream) override;
    bool Start() override;
    void Stop() override;

    static constexpr uint32_t kNoVictim = 0xFFFFFFFFu;

    float area = 40;
    // Every unit that any use so far turned against its target.
    kaArray<uint32_t> attackers;
    // The target of the last use.
    uint32_t victimId = kNoVictim;
};
