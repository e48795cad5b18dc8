// What a human player's buildings give: a service building acquired starts its service (an influence
// that stays on it), a residence adds housing, and a residence lost takes its housing away.
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Influences/kaInfluenceItem.h"
#include "Game/Server/Influences/kaInfluenceTemplateManager.h"
#include "Game/Server/Players/svrBuildingServices.h"
#include "Game/Server/Players/svrNetworkPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

namespace {

constexpr const char* kResidential = "Residential";
// The residence degree whose housing has the extra capacity on top.
constexpr int32_t kTopDegree = 3;

} // namespace

int32_t svrNetworkPlayer::HousingOf(const kaUnitTemplate& residence) const {
    if (residence.degree == kTopDegree)
        return rules.GetCapacity() + rules.GetExtraCapacity();
    return rules.GetCapacity();
}

// A residence of the top degree reached from a lower one adds only what the lower one lacked.
void svrNetworkPlayer::OnBuildingAcquired(kaServerUnit& building, const std::string& previousTemplate) {
    const kaUnitTemplate& now = *building.GetTemplate();
    const kaInfluenceTemplateManager* influences = server.GetInfluenceTemplates();
    for (const svrBuildingServices::Service& service : svrBuildingServices::kServices) {
        if (!influences || now.baseCat != service.category || building.HasInfluence(service.influence))
            continue;
        if (auto influence = influences->CloneInfluence(service.influence))
            building.AddInfluence(std::move(influence), false);
    }
    if (now.baseCat != kResidential)
        return;
    int32_t added = rules.GetCapacity();
    if (now.degree == kTopDegree) {
        if (previousTemplate == "Home")
            added = rules.GetExtraCapacity();
        else if (previousTemplate != "Apartments")
            added = HousingOf(now);
    }
    SetMaxCap(GetMaxCap() + added);
}

void svrNetworkPlayer::OnUnitRemoved(int32_t unitId) {
    const kaServerUnit* unit = FindUnit(unitId);
    if (unit && unit->GetTemplate()->baseCat == kResidential) {
        const int32_t housing = HousingOf(*unit->GetTemplate());
        const bool enough = static_cast<uint32_t>(GetMaxCap()) >= static_cast<uint32_t>(housing);
        SetMaxCap(enough ? GetMaxCap() - housing : 0);
    }
    svrPlayer::OnUnitRemoved(unitId);
}
