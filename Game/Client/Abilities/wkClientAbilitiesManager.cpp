/*
 * Builds the client's prototype abilities from the ability document and finds them by name.
 * ReadAbilities hands ReadHalves two callbacks, one that tells whether a name is taken and one
 * that builds and stores an entry. The second goes through CreateByType, which picks the class
 * from a table by type id. The manager owns the prototypes, and FindPrototype lends out plain
 * pointers to them.
 */
#include "Game/Client/Abilities/wkClientAbilitiesManager.h"

#include "Game/Client/Abilities/wkClientUnitAbilityKinds.h"
#include "Stockpile/Log.h"
#include "Stockpile/Xml.h"

#include <new>

namespace {

constexpr const char* kPrefix = "wkClientAbilitiesManager: ";

using Maker = std::unique_ptr<wkClientUnitAbility> (*)(const Xml::Element&);

// Gives every ability class a plain function of the same signature, since the address of a
// constructor cannot be stored in a table.
template <typename Kind>
std::unique_ptr<wkClientUnitAbility> Make(const Xml::Element& ability) {
    return std::make_unique<Kind>(ability);
}

// Pairs a type id with its maker. A new client class needs a row in the table below, or
// CreateByType answers null for its type.
struct ClientKind {
    uint32_t typeId;
    Maker make;
};

// The types with a client class; any other type of the table has none and fails the load.
constexpr ClientKind kClientKinds[] = {
    {wkClientUnitAbility::kTypeId, Make<wkClientUnitAbility>},
    {wkClientUnitAbilityRecruit::kTypeId, Make<wkClientUnitAbilityRecruit>},
    {wkClientUnitAbilitySight::kTypeId, Make<wkClientUnitAbilitySight>},
    {wkClientUnitAbilityHeal::kTypeId, Make<wkClientUnitAbilityHeal>},
    {wkClientUnitAbilityCamouflage::kTypeId, Make<wkClientUnitAbilityCamouflage>},
    {wkClientUnitAbilityCrowdWorship::kTypeId, Make<wkClientUnitAbilityCrowdWorship>},
    {wkClientUnitAbilityEmergency::kTypeId, Make<wkClientUnitAbilityEmergency>},
    {wkClientUnitAbilityPerform::kTypeId, Make<wkClientUnitAbilityPerform>},
    {wkClientUnitAbilityDraft::kTypeId, Make<wkClientUnitAbilityDraft>},
    {wkClientUnitAbilityPickpocket::kTypeId, Make<wkClientUnitAbilityPickpocket>},
    {wkClientUnitAbilityHeist::kTypeId, Make<wkClientUnitAbilityHeist>},
    {wkClientUnitAbilityFireball::kTypeId, Make<wkClientUnitAbilityFireball>},
    {wkClientUnitAbilityGodlyStrike::kTypeId, Make<wkClientUnitAbilityGodlyStrike>},
    {wkClientUnitAbilityWarCry::kTypeId, Make<wkClientUnitAbilityWarCry>},
    {wkClientUnitAbilityHellPit::kTypeId, Make<wkClientUnitAbilityHellPit>},
    {wkClientUnitAbilitySuperPrayer::kTypeId, Make<wkClientUnitAbilitySuperPrayer>},
    {wkClientUnitAbilityAffliction::kTypeId, Make<wkClientUnitAbilityAffliction>},
    {wkClientUnitAbilitySilentAttack::kTypeId, Make<wkClientUnitAbilitySilentAttack>},
    {wkClientUnitAbilityIntervention::kTypeId, Make<wkClientUnitAbilityIntervention>},
    {wkClientUnitAbilityFarSight::kTypeId, Make<wkClientUnitAbilityFarSight>},
    {wkClientUnitAbilityPraySwear::kTypeId, Make<wkClientUnitAbilityPraySwear>},
    {wkClientUnitAbilityMountTurret::kTypeId, Make<wkClientUnitAbilityMountTurret>},
    {wkClientUnitAbilityFarScope::kTypeId, Make<wkClientUnitAbilityFarScope>},
};

} // namespace

wkClientAbilitiesManager::wkClientAbilitiesManager(wkICore* core) : wkCommonAbilitiesManager(core) {}

// Defined here because the header only declares wkClientUnitAbility, and destroying the map of
// unique_ptr needs the complete class.
wkClientAbilitiesManager::~wkClientAbilitiesManager() = default;

const wkClientUnitAbility* wkClientAbilitiesManager::FindPrototype(const std::string& name) const {
    // Uses find rather than operator[], which would add an empty entry for an unknown name.
    const auto found = prototypes.find(name);
    return found == prototypes.end() ? nullptr : found->second.get();
}

bool wkClientAbilitiesManager::ReadAbilities(const Xml::Document& document, const std::string& fileName) {
    return ReadHalves(
        document, fileName, "client", kPrefix,
        [this](const std::string& name) { return prototypes.count(name) > 0; },
        [this](const std::string& name, uint32_t typeId, const Xml::Element& ability) {
            std::unique_ptr<wkClientUnitAbility> prototype = CreateByType(ability, typeId);
            // Nothing is stored for a failed entry, so the map never holds a null prototype.
            if (!prototype)
                return false;
            // emplace would keep an older entry of the same name, so names must be checked with
            // the callback above first.
            prototypes.emplace(name, std::move(prototype));
            return true;
        });
}

std::unique_ptr<wkClientUnitAbility> wkClientAbilitiesManager::CreateByType(const Xml::Element& ability,
                                                                            uint32_t typeId) {
    for (const ClientKind& kind : kClientKinds) {
        if (kind.typeId != typeId)
            continue;
        // Running out of memory gives the same null as an unknown type, so the caller handles both
        // as one failure. Other exceptions pass through.
        try {
            return kind.make(ability);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    return nullptr;
}
