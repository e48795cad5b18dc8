/*
 * Carries out each ability's effect in one pass over the units near the owner's cell, then starts
 * active time and cooldown through the base Start or StartAndShow. Start uses the owner without a
 * check, so the owner must be set first. The passes differ mainly in whom they accept and in
 * whether they reach the units inside a container. Nothing about the affected units is stored
 * here, and no Stop undoes a change.
 */
#include "Game/Server/Abilities/svrUnitAreaAbilities.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"

using namespace svrAbilityUnits;

namespace {

constexpr const char* kSoldierCategory = "Soldier";

} // namespace

svrUnitLordsThunderAbility::svrUnitLordsThunderAbility(wkServerAbilitiesManager* manager,
                                                       const Xml::Element& ability)
    : svrUnitAbilityKind(manager, ability) {
    ReadParameters(ability, {{"dmgarea", dmgarea},
                             {"darkmindmg", darkmindmg},
                             {"darkmaxdmg", darkmaxdmg},
                             {"neutralmindmg", neutralmindmg},
                             {"neutralmaxdmg", neutralmaxdmg},
                             {"spirit", spirit}});
}

bool svrUnitLordsThunderAbility::Start() {
    const wkPoint3 centre = owner->GetWorldPosition();
    ForEachOtherAround(owner->GetCell(), dmgarea, [&](kaServerUnit& unit) {
        // This test comes before the container test, so the occupants of an untouchable or special
        // building are passed over with it.
        if (IsUntouchable(unit) || IsSpecial(unit))
            return;
        // A container takes no damage itself. Of its occupants only the good ones with spirit are
        // lifted; the others inside are left alone.
        if (IsContainer(unit)) {
            ForOccupants(unit, [&](kaServerUnit& occupant) {
                if (TemplateSpirit(occupant) != 0 && occupant.GetSide() == SideGood)
                    Lift(occupant);
            });
            return;
        }
        if (unit.GetSide() != SideGood) {
            // A unit that reaches this line is evil or neutral. With the header's values an evil
            // one loses 80 at the centre and 40 at 50 cells, a neutral one 15 and 5.
            const bool evil = unit.GetSide() == SideEvil;
            DealAreaDamage(unit, centre, dmgarea, evil ? darkmindmg : neutralmindmg,
                           evil ? darkmaxdmg : neutralmaxdmg);
            // The damage may have killed the unit; a dying one must not gain spirit or a
            // recruiter.
            if (unit.IsDying())
                return;
        }
        if (TemplateSpirit(unit) > 0)
            Lift(unit);
    });
    return StartAndShow();
}

// The amount goes in as it was read, without CasterAmount, so the owner's side does not turn its
// sign.
void svrUnitLordsThunderAbility::Lift(kaServerUnit& unit) const {
    ChangeSpiritBy(unit, spirit);
    unit.SetRecruiter(owner->GetOwner());
}

svrUnitSingAbility::svrUnitSingAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability)
    : svrUnitSeekingAbilityKind(manager, ability) {
    ReadParameters(ability, {{"spirit", spirit}, {"area", area}});
}

bool svrUnitSingAbility::Start() {
    owner->StopMoving(1, false);
    // Worked out once for the whole pass: 5 stays 5 for a good owner and becomes -5 for an evil
    // one.
    const float amount = CasterAmount(spirit);
    ForEachOtherAround(owner->GetCell(), area, [&](kaServerUnit& unit) {
        // ForOccupants hands back the unit itself when it is no container, so one step serves
        // listeners outside and inside.
        ForOccupants(unit, [&](kaServerUnit& listener) {
            if (TemplateSpirit(listener) != 0)
                ChangeSpiritBy(listener, amount);
        });
    });
    return StartAndShow();
}

svrUnitPerformAbility::svrUnitPerformAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability)
    : svrUnitAbilityKind(manager, ability) {
    ReadParameters(ability, {{"area", area}});
}

bool svrUnitPerformAbility::Start() {
    owner->StopMoving(1, false);
    SendEffectStart(-1, kaBaseUnit::kNoCell);
    ForEachOtherAround(owner->GetCell(), area, [&](kaServerUnit& unit) {
        if (TemplateSpirit(unit) != 0)
            Enthral(unit);
    });
    svrUnitBaseAbility::Start();
    return true;
}

svrUnitSanctuaryAbility::svrUnitSanctuaryAbility(wkServerAbilitiesManager* manager,
                                                 const Xml::Element& ability)
    : svrUnitSeekingAbilityKind(manager, ability) {
    ReadParameters(ability, {{"area", area}});
}

bool svrUnitSanctuaryAbility::Start() {
    owner->StopMoving(1, false);
    ForEachOtherAround(owner->GetCell(), area, [&](kaServerUnit& unit) {
        // Only evil is shut out by side, so neutrals are enthralled as well as the good.
        if (!IsContainer(unit) && unit.GetSide() != SideEvil && !IsUntouchable(unit))
            Enthral(unit);
    });
    SendEffectStart(-1, kaBaseUnit::kNoCell);
    svrUnitBaseAbility::Start();
    return true;
}

svrUnitWarCryAbility::svrUnitWarCryAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability)
    : svrUnitSeekingAbilityKind(manager, ability) {
    ReadParameters(ability, {{"area", area}});
}

bool svrUnitWarCryAbility::Start() {
    // Unlike the other passes, this one includes the owner. Ownership is compared by player, not
    // by side, so soldiers of another player on the same side get nothing.
    ForEachAround(owner->GetCell(), area, [&](kaServerUnit& unit) {
        // The influence is tried last, only on units that pass the other tests, and the effect
        // message goes out only for a unit that accepted it.
        if (!IsContainer(unit) && unit.GetOwner() == owner->GetOwner() &&
            unit.GetTemplate()->baseCat == kSoldierCategory && ApplyOwnInfluence(unit))
            SendEffectStart(static_cast<int32_t>(unit.GetId()), kaBaseUnit::kNoCell);
    });
    svrUnitBaseAbility::Start();
    return true;
}
