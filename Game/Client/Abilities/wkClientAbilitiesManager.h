// The program's ability catalogue: the client half of every entry of "game/unit_abilities.xml", one
// prototype ability per name, read once per run. Each client unit clones the prototypes that its
// template names. The server reads the other half of the same file; the two meet only through the
// ability names that the packets carry.
//
//     wkClientAbilitiesManager abilities(core);
//     if (!abilities.Load())          // the file is missing or broken: the program cannot start
//         return false;
//     const wkClientUnitAbility* heal = abilities.FindPrototype("Heal");
#pragma once

#include "Game/Common/Catalogues/wkCommonAbilitiesManager.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class wkClientUnitAbility;

namespace Xml {
class Element;
}

class wkClientAbilitiesManager : public wkCommonAbilitiesManager {
public:
    // Empty and not loaded.
    explicit wkClientAbilitiesManager(wkICore* core);
    ~wkClientAbilitiesManager() override;

    // The prototype of that name (exact, case-sensitive), or null.
    const wkClientUnitAbility* FindPrototype(const std::string& name) const;
    uint32_t GetCount() const { return static_cast<uint32_t>(prototypes.size()); }

    // A prototype of the ability type, built from the "ability" element; null for a type that has no
    // client class.
    static std::unique_ptr<wkClientUnitAbility> CreateByType(const Xml::Element& ability, uint32_t typeId);

protected:
    bool ReadAbilities(const Xml::Document& document, const std::string& fileName) override;

private:
    std::map<std::string, std::unique_ptr<wkClientUnitAbility>> prototypes;
};
