#include "Game/Client/Abilities/wkClientAbilitiesManager.h"

#include "Game/Client/Abilities/wkClientUnitAbility.h"
#include "Stockpile/Log.h"
#include "Stockpile/Xml.h"

namespace {

constexpr const char* kPrefix = "wkClientAbilitiesManager: ";

} // namespace

wkClientAbilitiesManager::wkClientAbilitiesManager(wkICore* core) : wkCommonAbilitiesManager(core) {}

wkClientAbilitiesManager::~wkClientAbilitiesManager() = default;

const wkClientUnitAbility* wkClientAbilitiesManager::FindPrototype(const std::string& name) const {
    const auto found = prototypes.find(name);
    return found == prototypes.end() ? nullptr : found->second.get();
}

bool wkClientAbilitiesManager::ReadAbilities(const Xml::Document& document, const std::string& fileName) {
    return ReadHalves(
        document, fileName, "client", kPrefix,
        [this](const std::string& name) { return prototypes.count(name) > 0; },
        [this](const std::string& name, uint32_t typeId, const Xml::Element& ability) {
            std::unique_ptr<wkClientUnitAbility> prototype = CreateByType(ability, typeId);
            if (!prototype)
                return false;
            prototypes.emplace(name, std::move(prototype));
            return true;
        });
}

std::unique_ptr<wkClientUnitAbility> wkClientAbilitiesManager::CreateByType(const Xml::Element& ability,
                                                                            uint32_t typeId) {
    if (typeId == wkClientUnitAbility::kTypeId)
        return std::make_unique<wkClientUnitAbility>(ability);
    return nullptr;
}
