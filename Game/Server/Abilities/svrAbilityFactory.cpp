// The ability kinds by type id (the ids of the common type table): one row per kind with a server class.
// Id 1, "Dummy", has none, so an ability of that server type fails the load.
#include "Game/Server/Abilities/svrUnitAngelAbilities.h"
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

template <typename Kind>
std::unique_ptr<svrUnitBaseAbility> Make(wkServerAbilitiesManager* manager, const Xml::Element& ability) {
    return std::make_unique<Kind>(manager, ability);
}

struct AbilityKind {
    uint32_t typeId;
    Maker make;
};

// One row per kind, in id order, such as {5, Make<svrUnitHealAbility>}; a kind's header is included above.
const std::vector<AbilityKind> kAbilityKinds = {
    {svrUnitSightAbility::kTypeId, Make<svrUnitSightAbility>},
    {svrUnitSingAbility::kTypeId, Make<svrUnitSingAbility>},
    {svrUnitBlessAbility::kTypeId, Make<svrUnitBlessAbility>},
    {svrUnitScopeAbility::kTypeId, Make<svrUnitScopeAbility>},
    {svrUnitCamouflageAbility::kTypeId, Make<svrUnitCamouflageAbility>},
    {svrUnitCrowdWorship::kTypeId, Make<svrUnitCrowdWorship>},
    {svrUnitEmergencyAbility::kTypeId, Make<svrUnitEmergencyAbility>},
    {svrUnitPerformAbility::kTypeId, Make<svrUnitPerformAbility>},
    {svrUnitDraftAbility::kTypeId, Make<svrUnitDraftAbility>},
    {svrUnitFireballAbility::kTypeId, Make<svrUnitFireballAbility>},
    {svrUnitGodlyStrikeAbility::kTypeId, Make<svrUnitGodlyStrikeAbility>},
    {svrUnitLordsThunderAbility::kTypeId, Make<svrUnitLordsThunderAbility>},
    {svrUnitWarCryAbility::kTypeId, Make<svrUnitWarCryAbility>},
    {svrUnitHellPitAbility::kTypeId, Make<svrUnitHellPitAbility>},
    {svrUnitSuperPrayerAbility::kTypeId, Make<svrUnitSuperPrayerAbility>},
    {svrUnitSwarmAbility::kTypeId, Make<svrUnitSwarmAbility>},
    {svrUnitSilentAttackAbility::kTypeId, Make<svrUnitSilentAttackAbility>},
    {svrUnitInterventionAbility::kTypeId, Make<svrUnitInterventionAbility>},
    {svrUnitSanctuaryAbility::kTypeId, Make<svrUnitSanctuaryAbility>},
    {svrUnitFarSightAbility::kTypeId, Make<svrUnitFarSightAbility>},
    {svrUnitPraySwearAbility::kTypeId, Make<svrUnitPraySwearAbility>},
    {svrUnitAngelMessengerAbility::kTypeId, Make<svrUnitAngelMessengerAbility>},
    {svrUnitAngelWaterAbility::kTypeId, Make<svrUnitAngelWaterAbility>},
    {svrUnitAngelWorshipAbility::kTypeId, Make<svrUnitAngelWorshipAbility>},
    {svrUnitAngelGuardianAbility::kTypeId, Make<svrUnitAngelGuardianAbility>},
    {svrUnitAngelHarvestAbility::kTypeId, Make<svrUnitAngelHarvestAbility>},
    {svrUnitFarScopeAbility::kTypeId, Make<svrUnitFarScopeAbility>},
    {svrUnitExpBulletsAbility::kTypeId, Make<svrUnitExpBulletsAbility>},
};

} // namespace

std::unique_ptr<svrUnitBaseAbility> wkServerAbilitiesManager::CreateAbility(uint32_t typeId,
                                                                            const Xml::Element& ability) {
    for (const AbilityKind& kind : kAbilityKinds) {
        if (kind.typeId != typeId)
            continue;
        try {
            return kind.make(this, ability);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    return nullptr;
}
