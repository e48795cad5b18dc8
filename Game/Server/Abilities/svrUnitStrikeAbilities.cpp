/*
 * Carries out the area strikes at once in Start: the units around a centre are gathered, sorted by
 * side, and lose hit points or spirit. Fireball and GodlyStrike first check that the target cell
 * is in reach and give up before touching anyone if it is not; HellPit is centred on its user and
 * needs no such check. GodlyStrike and HellPit pass through SmiteAround, which deals with the
 * occupants of buildings and vehicles itself and hands the remaining units to the caller's
 * function.
 */
#include "Game/Server/Abilities/svrUnitStrikeAbilities.h"

#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"

using namespace svrAbilityUnits;
using svrAbilityTargeting::CellCentre;

namespace {

// Whether the cell lies within `shootdist` cells of the user.
bool IsWithinReach(const kaServerUnit& user, UnitCell cell, float shootdist) {
    // The distance is in world units, so the reach in cells is converted first. It runs from the
    // user's exact position to the middle of the cell, and a cell exactly at the limit still
    // counts.
    return Distance(user.GetWorldPosition(), CellCentre(cell)) <= shootdist * kWorldUnitsPerCell;
}

} // namespace

svrUnitFireballAbility::svrUnitFireballAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability)
    : svrUnitAimingAbilityKind(manager, ability) {
    ReadParameters(ability,
                   {{"shootdist", shootdist}, {"dmgarea", dmgarea}, {"mindmg", mindmg}, {"maxdmg", maxdmg}});
}

bool svrUnitFireballAbility::Start() {
    if (!IsWithinReach(*owner, targetCell, shootdist))
        return false;
    const wkPoint3 centre = CellCentre(targetCell);
    ForEachOtherAround(targetCell, dmgarea, [&](kaServerUnit& unit) {
        // Comparing sides for inequality is what brings neutral units into the blast.
        if (unit.GetSide() != owner->GetSide() && !IsUntouchable(unit))
            DealAreaDamage(unit, centre, dmgarea, mindmg, maxdmg);
    });
    svrUnitBaseAbility::Start();
    SendEffectStart(-1, targetCell);
    return true;
}

void svrUnitSmitingKind::SmiteAround(UnitCell centre, float area, float spirit, const Visit& smite) const {
    ForEachOtherAround(centre, area, [&](kaServerUnit& unit) {
        // This test comes before the container test, so an untouchable or special building or
        // vehicle also shields those inside it.
        if (IsUntouchable(unit) || IsSpecial(unit))
            return;
        if (!IsContainer(unit)) {
            smite(unit);
            return;
        }
        // Occupants never reach `smite`, so no hit points are lost inside; only the user's own
        // side is drained there.
        ForOccupants(unit, [&](kaServerUnit& occupant) {
            if (occupant.GetSide() == owner->GetSide())
                DrainSpirit(occupant, spirit);
        });
    });
}

svrUnitGodlyStrikeAbility::svrUnitGodlyStrikeAbility(wkServerAbilitiesManager* manager,
                                                     const Xml::Element& ability)
    : svrUnitAimingAbilityKind(manager, ability) {
    ReadParameters(ability, {{"shootdist", shootdist},
                             {"dmgarea", dmgarea},
                             {"mindmg", mindmg},
                             {"maxdmg", maxdmg},
                             {"spirit", spirit}});
}

bool svrUnitGodlyStrikeAbility::Start() {
    if (!IsWithinReach(*owner, targetCell, shootdist))
        return false;
    const wkPoint3 centre = CellCentre(targetCell);
    SmiteAround(targetCell, dmgarea, spirit, [&](kaServerUnit& unit) {
        // Any other side takes damage, neutral units included, which differs from HellPit.
        if (unit.GetSide() == owner->GetSide())
            DrainSpirit(unit, spirit);
        else
            DealAreaDamage(unit, centre, dmgarea, mindmg, maxdmg);
    });
    svrUnitBaseAbility::Start();
    SendEffectStart(-1, targetCell);
    return true;
}

svrUnitHellPitAbility::svrUnitHellPitAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability)
    : svrUnitAimingAbilityKind(manager, ability) {
    ReadParameters(ability,
                   {{"dmgarea", dmgarea}, {"mindmg", mindmg}, {"maxdmg", maxdmg}, {"spirit", spirit}});
}

bool svrUnitHellPitAbility::Start() {
    // The damage falls off from the user's exact position, while the units are gathered around its
    // cell.
    const wkPoint3 centre = owner->GetWorldPosition();
    SmiteAround(owner->GetCell(), dmgarea, spirit, [&](kaServerUnit& unit) {
        // Neutral units take the second branch and lose spirit, not hit points.
        if (unit.GetSide() != owner->GetSide() && unit.GetSide() != SideNeutral)
            DealAreaDamage(unit, centre, dmgarea, mindmg, maxdmg);
        else
            DrainSpirit(unit, spirit);
    });
    return StartAndShow();
}
