/*
 * Keeps one prototype ability per name and answers lookups and clones from that map. ReadAbilities
 * hands ReadHalves two callbacks, one that tells whether a name is already in the map and one that
 * builds a prototype and stores it. FindPrototype and CloneAbility then only read the map.
 */
#include "Game/Server/Abilities/wkServerAbilitiesManager.h"

#include "Game/Server/Abilities/svrUnitBaseAbility.h"
#include "Stockpile/Log.h"
#include "Stockpile/Xml.h"

#include <new>

namespace {

constexpr const char* kPrefix = "wkServerAbilitiesManager: ";

} // namespace

wkServerAbilitiesManager::wkServerAbilitiesManager(wkICore* core) : wkCommonAbilitiesManager(core) {}

// Defined here because the map's unique_ptr needs the complete svrUnitBaseAbility to delete it,
// and the header only declares that class.
wkServerAbilitiesManager::~wkServerAbilitiesManager() = default;

bool wkServerAbilitiesManager::ReadAbilities(const Xml::Document& document, const std::string& fileName) {
    return ReadHalves(
        document, fileName, "server", kPrefix,
        [this](const std::string& name) { return prototypes.contains(name); },
        [this](const std::string& name, uint32_t typeId, const Xml::Element& ability) {
            std::unique_ptr<svrUnitBaseAbility> prototype = CreateAbility(typeId, ability);
            // A failed entry reports false and leaves nothing in the map under its name.
            if (!prototype)
                return false;
            prototypes.emplace(name, std::move(prototype));
            return true;
        });
}

std::unique_ptr<svrUnitBaseAbility> wkServerAbilitiesManager::CloneAbility(const std::string& name) const {
    const svrUnitBaseAbility* prototype = FindPrototype(name);
    return prototype ? prototype->Clone() : nullptr;
}

const svrUnitBaseAbility* wkServerAbilitiesManager::FindPrototype(const std::string& name) const {
    const auto found = prototypes.find(name);
    return found == prototypes.end() ? nullptr : found->second.get();
}
