#include "Game/Client/Abilities/wkClientAbilitiesManager.h"

#include "Game/Client/Abilities/wkClientUnitAbility.h"
#include "Stockpile/Log.h"
#include "Stockpile/Xml.h"

namespace {

constexpr const char* kPrefix = "wkClientAbilitiesManager: ";

bool Refuse(const std::string& text) {
    SC_LOG(app, Error) << kPrefix << text;
    return false;
}

} // namespace

wkClientAbilitiesManager::wkClientAbilitiesManager(wkICore* core) : wkCommonAbilitiesManager(core) {}

wkClientAbilitiesManager::~wkClientAbilitiesManager() = default;

const wkClientUnitAbility* wkClientAbilitiesManager::FindPrototype(const std::string& name) const {
    const auto found = prototypes.find(name);
    return found == prototypes.end() ? nullptr : found->second.get();
}

bool wkClientAbilitiesManager::ReadAbilities(const Xml::Document& document, const std::string& fileName) {
    const Xml::Element root = document.Root();
    if (!root)
        return Refuse("Failed to get XML root element from: '" + fileName + "'.");
    for (const Xml::Element ability : root.Children("ability")) {
        if (!ability.Has("name"))
            return Refuse("Mandatory field 'name' not found in XML element 'ability'.");
        const Xml::Element client = ability.Child("client");
        if (!client)
            return Refuse("Mandatory XML element 'client' not found in XML element 'ability'.");
        if (!client.Has("type"))
            return Refuse("Mandatory field 'type' not found in XML element 'client'.");
        if (!AddAbility(client.Attr<std::string>("type"), ability.Attr<std::string>("name"), ability))
            return false;
    }
    return true;
}

bool wkClientAbilitiesManager::AddAbility(const std::string& typeName, const std::string& name,
                                          const Xml::Element& ability) {
    if (prototypes.count(name)) {
        SC_LOG(app, Warning) << kPrefix << "Duplicated ability named '" << name << "' was found, ignoring.";
        return true;
    }
    uint32_t typeId = 0;
    if (!FindAbilityType(typeName, typeId)) {
        SC_LOG(app, Warning) << kPrefix << "Ability with unknown type '" << typeName
                             << "' was found, ignoring.";
        return true;
    }
    std::unique_ptr<wkClientUnitAbility> prototype = CreateByType(ability, typeId);
    if (!prototype)
        return Refuse("Failed to create ability named '" + name + "'.");
    prototypes.emplace(name, std::move(prototype));
    return true;
}

std::unique_ptr<wkClientUnitAbility> wkClientAbilitiesManager::CreateByType(const Xml::Element& ability,
                                                                            uint32_t typeId) {
    if (typeId == wkClientUnitAbility::kTypeId)
        return std::make_unique<wkClientUnitAbility>(ability);
    return nullptr;
}
