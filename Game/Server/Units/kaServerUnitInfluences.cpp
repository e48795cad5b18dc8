// What lies on the unit: the influences that items, abilities, buildings and scripts put on it.
#include "Game/Server/Influences/kaInfluenceItem.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>

bool kaServerUnit::AddInfluence(std::unique_ptr<kaInfluenceItem> influence, bool permanent) {
    if (!influence)
        return false;
    if (influence->IsSingle())
        RemoveInfluence(influence->GetName());
    if (!influence->Apply(this, permanent))
        return false;
    influences.push_back(std::move(influence));
    return true;
}

bool kaServerUnit::RemoveInfluence(const std::string& name) {
    bool removed = false;
    for (std::unique_ptr<kaInfluenceItem>& influence : influences) {
        if (!influence || influence->GetName() != name)
            continue;
        influence->Withdraw();
        influence->NotifyRemoved();
        if (updatingInfluences)
            removedInfluences.push_back(std::move(influence));
        else
            influence.reset();
        removed = true;
    }
    if (!updatingInfluences)
        std::erase(influences, nullptr);
    return removed;
}

// Influences added meanwhile are updated in the same walk; removed ones leave empty places until it ends.
void kaServerUnit::UpdateInfluences() {
    updatingInfluences = true;
    for (size_t i = 0; i < influences.size(); ++i) {
        kaInfluenceItem* influence = influences[i].get();
        if (!influence)
            continue;
        const bool goesOn = influence->Update();
        // One that was removed during its own Update is gone already, whatever it answered.
        if (goesOn || influences[i].get() != influence)
            continue;
        influence->Withdraw();
        influence->NotifyRemoved();
        influences[i].reset();
    }
    updatingInfluences = false;
    std::erase(influences, nullptr);
    removedInfluences.clear();
}

bool kaServerUnit::HasInfluence(const std::string& name) const {
    return std::any_of(influences.begin(), influences.end(),
                       [&name](const auto& influence) { return influence && influence->GetName() == name; });
}

std::string kaServerUnit::FindInfluenceWithEffect(const std::string& effect) const {
    for (const auto& influence : influences) {
        if (!influence)
            continue;
        for (uint32_t i = 0; i < influence->GetChildCount(); ++i)
            if (influence->GetChild(i)->GetType() == effect)
                return influence->GetName();
    }
    return {};
}

kaInfluenceItem* kaServerUnit::GetInfluence(uint32_t i) const {
    return i < influences.size() ? influences[i].get() : nullptr;
}
