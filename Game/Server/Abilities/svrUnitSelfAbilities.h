// The abilities that change their user for their active time and undo the change when it ends:
// camouflage, a speed boost, stronger shots for weaker armour, a longer shooting range and a wider view.
// The changed values are saved with the unit, the running ability with its base record.
#pragma once

#include "Game/Server/Abilities/svrUnitAbilityKind.h"

// Hidden until the time runs out or the user attacks or prays; with acttime 0 only the latter ends it.
class svrUnitCamouflageAbility final : public svrUnitAbilityKind<svrUnitCamouflageAbility, 8> {
public:
    using svrUnitAbilityKind::svrUnitAbilityKind;
    bool Start() override;
    void Update(float dt) override;
    void Stop() override;
};

// The speed factor is set, not multiplied: it is 1 after the ability, whatever it was before.
class svrUnitEmergencyAbility final : public svrUnitAbilityKind<svrUnitEmergencyAbility, 10> {
public:
    svrUnitEmergencyAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    bool Start() override;
    void Stop() override;

    float scale = 2;
};

class svrUnitExpBulletsAbility final : public svrUnitAbilityKind<svrUnitExpBulletsAbility, 46> {
public:
    svrUnitExpBulletsAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    bool Start() override;
    void Stop() override;

    float attspdscale = 1.75f; // the time between shots is divided by it
    float attdmgscale = 1;
    float armorscale = 0.2f;

private:
    // The attack time, damage and armour, in that order, to every player.
    void SendScaledValues() const;
};

// What the scopes share: the shooting range is multiplied by the scale and divided by it again at the
// end.
class svrUnitScopeKind : public svrAbilityKindBase {
public:
    svrUnitScopeKind(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    void Stop() override;

    float scale = 2;

protected:
    void WidenShootRange() const;
};

// The scope, and a wider view that only the program shows: the server's own view range stays.
class svrUnitFarScopeAbility final : public svrUnitAbilityKind<svrUnitFarScopeAbility, 45, svrUnitScopeKind> {
public:
    using svrUnitAbilityKind::svrUnitAbilityKind;
    bool Start() override;
};

// A wider view that only the program shows; the program also narrows it again by itself.
class svrUnitFarSightAbility final : public svrUnitAbilityKind<svrUnitFarSightAbility, 36> {
public:
    svrUnitFarSightAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    bool Start() override;
    void Stop() override { StopShowing(); }

    float scale = 2;
};
