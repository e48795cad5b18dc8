// What the unit can do: the abilities cloned from the catalogue by the names its template lists.
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Abilities/svrUnitBaseAbility.h"
#include "Game/Server/Abilities/wkServerAbilitiesManager.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"

// Clones the template's abilities out of the server's catalogue and keeps them in two forms: a map
// by name that owns them, and a list of names in template order. Lookup by index goes through the
// list into the map, while ticking, stopping and retargeting walk the map itself. Each call first
// deletes the previous set, even when no catalogue or template is there, so ability pointers
// obtained earlier do not outlive it.
void kaServerUnit::CreateAbilities() {
    abilities.clear();
    abilityNames.clear();
    const wkServerAbilitiesManager* catalogue = server.GetAbilities();
    if (!catalogue || !unitTemplate)
        return;
    for (const std::string& name : unitTemplate->abilities) {
        std::unique_ptr<svrUnitBaseAbility> ability = catalogue->CloneAbility(name);
        // Duplicates are judged by the clone's own name, which is also the map key; a template
        // listing A, B, A ends with two abilities, and the second A is deleted here.
        if (!ability || abilities.contains(ability->name))
            continue;
        ability->SetOwner(this);
        // Must come before the emplace, which leaves `ability` null.
        abilityNames.push_back(ability->name);
        abilities.emplace(ability->name, std::move(ability));
    }
}

svrUnitBaseAbility* kaServerUnit::GetAbility(const std::string& name) const {
    const auto found = abilities.find(name);
    return found == abilities.end() ? nullptr : found->second.get();
}

svrUnitBaseAbility* kaServerUnit::GetAbilityByIndex(uint32_t i) const {
    // Template order, not map order: with B listed before A, index 0 answers B although the map
    // walks A first.
    return i < abilityNames.size() ? GetAbility(abilityNames[i]) : nullptr;
}

void kaServerUnit::TickAbilities(float dt) {
    // The walk holds a place in the map, so nothing reached from a Tick may call CreateAbilities.
    for (const auto& [name, ability] : abilities)
        ability->Tick(dt);
}

void kaServerUnit::OnRemove(bool quiet) {
    for (const auto& [name, ability] : abilities)
        ability->StopIfActive();
    kaBaseUnit::OnRemove(quiet);
}

void kaServerUnit::OnUnitRemoved(int32_t unitId, bool keepTargets) {
    NotifyCommand(UnitCommandEvent::UnitRemoved, static_cast<uint32_t>(unitId));
    if (keepTargets)
        return;
    for (const auto& [name, ability] : abilities)
        ability->RebindTarget(unitId, false);
}

void kaServerUnit::OnUnitReplaced(int32_t unitId) {
    // Only abilities are told of a replacement; the command queue gets no event, unlike on
    // removal.
    for (const auto& [name, ability] : abilities)
        ability->RebindTarget(unitId, true);
}
