// The riot: the fighters around its user attack whoever is near, but never the user.
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Abilities/svrUnitAreaAbilities.h"
#include "Game/Server/Influences/kaInfluenceRiot.h"
#include "Game/Server/Units/kaServerUnit.h"

using namespace svrAbilityUnits;

svrUnitRiotAbility::svrUnitRiotAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability)
    : svrUnitAbilityKind(manager, ability) {
    ReadParameters(ability, {{"area", area}});
}

// The unit parameter stays unnamed and untouched, as a riot needs only a cell; the user's own cell
// is filled in before the search.
bool svrUnitRiotAbility::FindTarget(wkIMap& map, kaServerUnit& user, kaServerUnit*&, UnitCell& cell) {
    cell = user.GetCell();
    return svrAbilityTargeting::FindCell(map, user, svrAbilityTargeting::EnemyCandidate, cell);
}

bool svrUnitRiotAbility::Start() {
    owner->StopMoving(1, false);
    ForEachOtherAround(owner->GetCell(), area, [&](kaServerUnit& unit) {
        // A rioter needs a melee attack and some spirit in its template, and must be neither a
        // civilian nor a building or vehicle.
        if (IsContainer(unit) || unit.GetUnitClass() == ServerUnitClass::Civilian ||
            !unit.GetTemplate()->melee || TemplateSpirit(unit) == 0)
            return;
        // Each unit needs a clone of its own, since AddInfluence below takes the pointer over.
        std::unique_ptr<kaInfluenceItem> riot = CloneInfluence(name);
        if (!riot)
            return;
        // Only an influence of the riot type can spare the user; one of another type is still
        // added, without that exception.
        if (auto* rioting = dynamic_cast<kaInfluenceRiot*>(riot.get()))
            rioting->SetSparedUnit(owner);
        unit.AddInfluence(std::move(riot), false);
    });
    return StartAndShow();
}
