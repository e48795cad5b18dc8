// The server's ability catalogue: the server half of every entry of the ability file, one prototype
// ability per name, read once when the server starts. Each server unit clones the prototypes that its
// template names. The program reads the other half of the same file.
//
//     wkServerAbilitiesManager abilities(core);
//     if (!abilities.Load())                        // a broken file: the server does not start
//         return false;
//     std::unique_ptr<svrUnitBaseAbility> heal = abilities.CloneAbility("Heal");
#pragma once

#include "Game/Common/Catalogues/wkCommonAbilitiesManager.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class svrUnitBaseAbility;

namespace Xml {
class Element;
}

class wkServerAbilitiesManager : public wkCommonAbilitiesManager {
public:
    // Empty and not loaded.
    explicit wkServerAbilitiesManager(wkICore* core);
    ~wkServerAbilitiesManager() override;

    // The kind of that type id read from the "ability" element; null for an id without a server class
    // and when memory runs out. The table is in svrAbilityFactory.cpp.
    std::unique_ptr<svrUnitBaseAbility> CreateAbility(uint32_t typeId, const Xml::Element& ability);
    // A clone of the prototype of that name, owned by the caller; null when none is loaded.
    std::unique_ptr<svrUnitBaseAbility> CloneAbility(const std::string& name) const;
    const svrUnitBaseAbility* FindPrototype(const std::string& name) const;
    uint32_t GetCount() const { return static_cast<uint32_t>(prototypes.size()); }

protected:
    bool ReadAbilities(const Xml::Document& document, const std::string& fileName) override;

private:
    std::map<std::string, std::unique_ptr<svrUnitBaseAbility>> prototypes;
};
