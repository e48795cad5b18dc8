#include "Game/Server/Abilities/wkServerAbilitiesManager.h"

#include "Game/Server/Abilities/svrUnitBaseAbility.h"
#include "Stockpile/Log.h"
#include "Stockpile/Xml.h"

#include <new>

namespace {

constexpr const char* kPrefix = "wkServerAbilitiesManager: ";

bool Refuse(const std::string& text) {
    SC_LOG(app, Error) << kPrefix << text;
    return false;
}

} // namespace

wkServerAbilitiesManager::wkServerAbilitiesManager(wkICore* core) : wkCommonAbilitiesManager(core) {}

wkServerAbilitiesManager::~wkServerAbilitiesManager() = default;

bool wkServerAbilitiesManager::ReadAbilities(const Xml::Document& document, const std::string& fileName) {
    const Xml::Element root = document.Root();
    if (!root)
        return Refuse("Failed to get XML root element from: '" + fileName + "'.");
    for (const Xml::Element ability : root.Children("ability")) {
        if (!ability.Has("name"))
            return Refuse("Mandatory field 'name' not found in XML element 'ability'.");
        const Xml::Element server = ability.Child("server");
        if (!server)
            return Refuse("Mandatory XML element 'server' not found in XML element 'ability'.");
        if (!server.Has("type"))
            return Refuse("Mandatory field 'type' not found in XML element 'server'.");
        if (!AddAbility(ability.Attr<std::string>("name"), server.Attr<std::string>("type"), ability))
            return false;
    }
    return true;
}

bool wkServerAbilitiesManager::AddAbility(const std::string& name, const std::string& typeWord,
                                          const Xml::Element& ability) {
    if (prototypes.contains(name)) {
        SC_LOG(app, Warning) << kPrefix << "Duplicated ability named '" << name << "' was found, ignoring.";
        return true;
    }
    uint32_t typeId = 0;
    if (!FindAbilityType(typeWord, typeId)) {
        SC_LOG(app, Warning) << kPrefix << "Ability with unknown type '" << typeWord
                             << "' was found, ignoring.";
        return true;
    }
    std::unique_ptr<svrUnitBaseAbility> prototype = CreateAbility(typeId, ability);
    if (!prototype)
        return Refuse("Failed to create ability named '" + name + "'.");
    prototypes.emplace(name, std::move(prototype));
    return true;
}

std::unique_ptr<svrUnitBaseAbility> wkServerAbilitiesManager::CloneAbility(const std::string& name) const {
    const svrUnitBaseAbility* prototype = FindPrototype(name);
    return prototype ? prototype->Clone() : nullptr;
}

const svrUnitBaseAbility* wkServerAbilitiesManager::FindPrototype(const std::string& name) const {
    const auto found = prototypes.find(name);
    return found == prototypes.end() ? nullptr : found->second.get();
}
