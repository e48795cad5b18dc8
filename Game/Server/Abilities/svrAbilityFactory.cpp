// The ability kinds by type id (the ids of the common type table): one row per kind with a server class.
// Id 1, "Dummy", has none, so an ability of that server type fails the load.
#include "Game/Server/Abilities/svrUnitAgentAbilities.h"
#include "Game/Server/Abilities/svrUnitAngelAbilities.h"
#include "Game/Server/Abilities/svrUnitApproachAbilities.h"
#include "Game/Server/Abilities/svrUnitAreaAbilities.h"
#include "Game/Server/Abilities/svrUnitBaseAbility.h"
#include "Game/Server/Abilities/svrUnitBlessingAbilities.h"
#include "Game/Server/Abilities/svrUnitSelfAbilities.h"
#include "Game/Server/Abilities/svrUnitStrikeAbilities.h"
#include "Game/Server/Abilities/svrUnitTimedAbilities.h"
#include "Game/Server/Abilities/wkServerAbilitiesManager.h"

#include <new>
#include <vector>

namespace {

using Maker = std::unique_ptr<svrUnitBaseAbility> (*)(wkServerAbilitiesManager*, const Xml::Element&);

// Gives each kind a plain function of one signature, since a constructor has no address that the
// table could hold. Naming Make<Kind> in a row instantiates it, so the build fails there if Kind
// is abstract, does not derive from svrUnitBaseAbility or has no constructor for these two
// arguments.
template <typename Kind>
std::unique_ptr<svrUnitBaseAbility> Make(wkServerAbilitiesManager* manager, const Xml::Element& ability) {
    // The pointer to the kind converts to a pointer to the base on return, and sole ownership goes
    // to the caller.
    return std::make_unique<Kind>(manager, ability);
}

// The table of these rows is filled during static initialisation, so CreateAbility must not be
// called from another file's static initialisers, which may run before the table exists.
struct AbilityKind {
    // Each row takes it from the kind's own kTypeId. No two rows may share an id: the search stops
    // at the first match and would never reach the second.
    uint32_t typeId;
    // Must not be null, as it is called without a test; a row that left it out would still
    // compile.
    Maker make;
};

// One row per kind, in id order, such as {5, Make<svrUnitHealAbility>}; a kind's header is included above.
const std::vector<AbilityKind> kAbilityKinds = {
    {svrUnitRecruitAbility::kTypeId, Make<svrUnitRecruitAbility>},
    {svrUnitSightAbility::kTypeId, Make<svrUnitSightAbility>},
    {svrUnitSingAbility::kTypeId, Make<svrUnitSingAbility>},
    {svrUnitHealAbility::kTypeId, Make<svrUnitHealAbility>},
    {svrUnitBlessAbility::kTypeId, Make<svrUnitBlessAbility>},
    {svrUnitScopeAbility::kTypeId, Make<svrUnitScopeAbility>},
    {svrUnitCamouflageAbility::kTypeId, Make<svrUnitCamouflageAbility>},
    {svrUnitCrowdWorship::kTypeId, Make<svrUnitCrowdWorship>},
    {svrUnitEmergencyAbility::kTypeId, Make<svrUnitEmergencyAbility>},
    {svrUnitPerformAbility::kTypeId, Make<svrUnitPerformAbility>},
    {svrUnitDraftAbility::kTypeId, Make<svrUnitDraftAbility>},
    {svrUnitSabotageAbility::kTypeId, Make<svrUnitSabotageAbility>},
    {svrUnitPickpocketAbility::kTypeId, Make<svrUnitPickpocketAbility>},
    {svrUnitHeistAbility::kTypeId, Make<svrUnitHeistAbility>},
    {svrUnitFireballAbility::kTypeId, Make<svrUnitFireballAbility>},
    {svrUnitBurningTouchAbility::kTypeId, Make<svrUnitBurningTouchAbility>},
    {svrUnitGodlyStrikeAbility::kTypeId, Make<svrUnitGodlyStrikeAbility>},
    {svrUnitDetoxAbility::kTypeId, Make<svrUnitDetoxAbility>},
    {svrUnitLordsThunderAbility::kTypeId, Make<svrUnitLordsThunderAbility>},
    {svrUnitPoisonAbility::kTypeId, Make<svrUnitPoisonAbility>},
    {svrUnitDivineHealAbility::kTypeId, Make<svrUnitDivineHealAbility>},
    {svrUnitWarCryAbility::kTypeId, Make<svrUnitWarCryAbility>},
    {svrUnitHellPitAbility::kTypeId, Make<svrUnitHellPitAbility>},
    {svrUnitRiotAbility::kTypeId, Make<svrUnitRiotAbility>},
    {svrUnitSuperPrayerAbility::kTypeId, Make<svrUnitSuperPrayerAbility>},
    {svrUnitPossesionAbility::kTypeId, Make<svrUnitPossesionAbility>},
    {svrUnitAfflictionAbility::kTypeId, Make<svrUnitAfflictionAbility>},
    {svrUnitSwarmAbility::kTypeId, Make<svrUnitSwarmAbility>},
    {svrUnitSilentAttackAbility::kTypeId, Make<svrUnitSilentAttackAbility>},
    {svrUnitCoercionAbility::kTypeId, Make<svrUnitCoercionAbility>},
    {svrUnitInterventionAbility::kTypeId, Make<svrUnitInterventionAbility>},
    {svrUnitRumbleAbility::kTypeId, Make<svrUnitRumbleAbility>},
    {svrUnitSanctuaryAbility::kTypeId, Make<svrUnitSanctuaryAbility>},
    {svrUnitCryOfDespairAbility::kTypeId, Make<svrUnitCryOfDespairAbility>},
    {svrUnitFarSightAbility::kTypeId, Make<svrUnitFarSightAbility>},
    {svrUnitCureDiseaseAbility::kTypeId, Make<svrUnitCureDiseaseAbility>},
    {svrUnitPraySwearAbility::kTypeId, Make<svrUnitPraySwearAbility>},
    {svrUnitAngelMessengerAbility::kTypeId, Make<svrUnitAngelMessengerAbility>},
    {svrUnitAngelWaterAbility::kTypeId, Make<svrUnitAngelWaterAbility>},
    {svrUnitAngelWorshipAbility::kTypeId, Make<svrUnitAngelWorshipAbility>},
    {svrUnitAngelGuardianAbility::kTypeId, Make<svrUnitAngelGuardianAbility>},
    {svrUnitAngelHarvestAbility::kTypeId, Make<svrUnitAngelHarvestAbility>},
    {svrUnitMountTurretAbility::kTypeId, Make<svrUnitMountTurretAbility>},
    {svrUnitFarScopeAbility::kTypeId, Make<svrUnitFarScopeAbility>},
    {svrUnitExpBulletsAbility::kTypeId, Make<svrUnitExpBulletsAbility>},
    {svrUnitBuildAbility::kTypeId, Make<svrUnitBuildAbility>},
};

} // namespace

// Searches the table from the top. For id 5 it passes over the rows with other ids, reaches the
// heal row and returns what that maker built from `ability`; for id 1 no row matches and the loop
// runs out. The caller has to test the result for null.
std::unique_ptr<svrUnitBaseAbility> wkServerAbilitiesManager::CreateAbility(uint32_t typeId,
                                                                            const Xml::Element& ability) {
    for (const AbilityKind& kind : kAbilityKinds) {
        if (kind.typeId != typeId)
            continue;
        // Running out of memory gives the same null as an unknown id, even when it happens inside
        // the kind's constructor. Other exceptions pass through to the caller.
        try {
            return kind.make(this, ability);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    // Reached only when no row has the id, since a matching row has already returned.
    return nullptr;
}
