// The ability kinds by type id (the ids of the common type table): one row per kind with a server class.
// Id 1, "Dummy", has none, so an ability of that server type fails the load.
#include "Game/Server/Abilities/svrUnitBaseAbility.h"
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
const std::vector<AbilityKind> kAbilityKinds = {};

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
