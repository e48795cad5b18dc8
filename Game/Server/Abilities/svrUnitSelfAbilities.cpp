/*
 * Applies a change to the user in Start and takes it back in Stop, with messages that keep the
 * players' programs in step. Attack values and shooting range are scaled by a factor and later
 * scaled back by the same one, so nothing stores the old value and the factor must stay unchanged
 * and non-zero in between. Camouflage and speed are set outright instead. The wider view is only
 * sent, never stored in the unit. The Stop methods here do nothing without an owner.
 */
#include "Game/Server/Abilities/svrUnitSelfAbilities.h"

#include "Game/Server/Units/kaServerUnit.h"

bool svrUnitCamouflageAbility::Start() {
    svrUnitBaseAbility::Start();
    owner->SetCamouflaged(true);
    SendEffectStart(-1, kaBaseUnit::kNoCell);
    return true;
}

void svrUnitCamouflageAbility::Update(float) {
    // The state is checked at every update, so the first attack or prayer uncovers the user
    // without waiting for the time to run out.
    const uint32_t unitState = owner->GetState();
    if (unitState != StateAttacking && unitState != StatePrayingIdle)
        return;
    owner->SetCamouflaged(false);
    StopShowing();
    permanent = false;
}

void svrUnitCamouflageAbility::Stop() {
    if (!owner)
        return;
    // Setting the flag outright makes this harmless when Update has already uncovered the user.
    owner->SetCamouflaged(false);
    StopShowing();
}

svrUnitEmergencyAbility::svrUnitEmergencyAbility(wkServerAbilitiesManager* manager,
                                                 const Xml::Element& ability)
    : svrUnitAbilityKind(manager, ability) {
    ReadParameters(ability, {{"scale", scale}});
}

bool svrUnitEmergencyAbility::Start() {
    owner->SetSpeedFactor(scale);
    SendAttribute(*owner, UnitAttribute::SpeedFactor, scale);
    return StartAndShow();
}

void svrUnitEmergencyAbility::Stop() {
    if (!owner)
        return;
    constexpr float kNormalSpeed = 1;
    owner->SetSpeedFactor(kNormalSpeed);
    StopShowing();
    SendAttribute(*owner, UnitAttribute::SpeedFactor, kNormalSpeed);
}

svrUnitExpBulletsAbility::svrUnitExpBulletsAbility(wkServerAbilitiesManager* manager,
                                                   const Xml::Element& ability)
    : svrUnitAbilityKind(manager, ability) {
    ReadParameters(ability,
                   {{"attspdscale", attspdscale}, {"attdmgscale", attdmgscale}, {"armorscale", armorscale}});
}

bool svrUnitExpBulletsAbility::Start() {
    svrUnitBaseAbility::Start();
    // With the default factors an attack time of 3.5 becomes 2, the damage stays as it is and an
    // armour of 10 becomes 2.
    owner->SetAttackTime(owner->GetAttackTime() / attspdscale);
    owner->SetDamage(owner->GetDamage() * attdmgscale);
    owner->SetArmor(owner->GetArmor() * armorscale);
    SendEffectStart(-1, kaBaseUnit::kNoCell);
    SendScaledValues();
    return true;
}

void svrUnitExpBulletsAbility::Stop() {
    if (!owner)
        return;
    // The current values are scaled back, not remembered ones. Armour that went from 10 to 2 and
    // gained 1 meanwhile ends at 3 / 0.2 = 15.
    owner->SetAttackTime(owner->GetAttackTime() * attspdscale);
    owner->SetDamage(owner->GetDamage() / attdmgscale);
    owner->SetArmor(owner->GetArmor() / armorscale);
    StopShowing();
    SendScaledValues();
}

// Reads the values from the unit, so it must run after they have been changed, in Start and in
// Stop alike.
void svrUnitExpBulletsAbility::SendScaledValues() const {
    SendAttribute(*owner, UnitAttribute::AttackTime, owner->GetAttackTime());
    SendAttribute(*owner, UnitAttribute::Damage, owner->GetDamage());
    SendAttribute(*owner, UnitAttribute::Armour, owner->GetArmor());
}

svrUnitScopeKind::svrUnitScopeKind(wkServerAbilitiesManager* manager, const Xml::Element& ability)
    : svrAbilityKindBase(manager, ability) {
    ReadParameters(ability, {{"scale", scale}});
}

void svrUnitScopeKind::WidenShootRange() const {
    owner->SetShootRange(owner->GetShootRange() * scale);
}

void svrUnitScopeKind::Stop() {
    if (!owner)
        return;
    // Must mirror WidenShootRange exactly: a range of 30 widened to 60 by a scale of 2 returns to
    // 30.
    owner->SetShootRange(owner->GetShootRange() / scale);
    StopShowing();
}

bool svrUnitFarScopeAbility::Start() {
    owner->StopMoving(1, false);
    svrUnitBaseAbility::Start();
    WidenShootRange();
    // The product goes into the message only. With a view range of 30 and a scale of 2 the players
    // are told 60 while the unit keeps 30, so Stop has no view range to restore.
    SendAttribute(*owner, UnitAttribute::ViewRange, owner->GetViewRange() * scale);
    SendEffectStart(-1, kaBaseUnit::kNoCell);
    return true;
}

svrUnitFarSightAbility::svrUnitFarSightAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability)
    : svrUnitAbilityKind(manager, ability) {
    ReadParameters(ability, {{"scale", scale}});
}

bool svrUnitFarSightAbility::Start() {
    owner->StopMoving(1, false);
    svrUnitBaseAbility::Start();
    SendAttribute(*owner, UnitAttribute::ViewRange, owner->GetViewRange() * scale);
    SendEffectStart(-1, kaBaseUnit::kNoCell);
    return true;
}
