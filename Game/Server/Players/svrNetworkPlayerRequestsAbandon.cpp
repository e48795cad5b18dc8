// A player's request to abandon a building: everybody inside leaves, the player gets half its worth
// back, and the building goes back to the neutral population as the template of its base type.
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Server/Commands/svrUnitLeaveCommand.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrNetworkPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>

namespace {

constexpr const char* kResidential = "Residential";
constexpr float kRefundShare = 0.5f;

} // namespace

bool svrNetworkPlayer::OnPackAbandonRequest(kaNetPacket& packet) {
    const uint32_t buildingId = packet.ReadU32();
    if (packet.ReadU8() == 0)
        return true;
    kaServerUnit* building = FindOrderedUnit(buildingId);
    if (!building || building->IsTraining() || RefusesToAbandon(*building))
        return true;
    const kaUnitTemplate& now = *building->GetTemplate();
    const kaUnitTemplate* neutral =
        server.GetUnitTemplates()->FindByName(now.baseType, building->GetSide() == SideEvil);
    svrPlayer* population = server.FindPlayerBySide(SideNeutral);
    if (!neutral || !building->IsStatic() || !population)
        return true;
    const float health = std::min(building->GetHealth(), neutral->hitPoints);
    // Whatever the building was busy with gives way to letting everybody out; while anyone is still
    // inside, the building stays the player's.
    building->ClearCommands();
    building->QueueCommand(
        std::make_unique<svrUnitLeaveCommand>(*building, true, svrUnitBaseCommand::kNoUnit, false));
    if (building->GetInsideCount() > 0)
        return true;
    const float worth = building->GetWorth() > 0 ? building->GetWorth() : now.trainPrice;
    SetMoney(GetMoney() + kRefundShare * worth);
    wkIEntity* body = building->GetEntity();
    const auto id = static_cast<int32_t>(buildingId);
    server.RemoveUnit(id, false);
    population->CreateUnitFromMapObject(neutral->id, body, id, health, 0.0f);
    ++GetStatistics().buildingsLost;
    return true;
}

// Residences may not go while they house units that would then have no room.
bool svrNetworkPlayer::RefusesToAbandon(kaServerUnit& building) {
    const kaUnitTemplate& now = *building.GetTemplate();
    if (now.noAbandon) {
        TellAt(MessageId::CannotAbandon, building);
        return true;
    }
    if (now.baseCat != kResidential)
        return false;
    const auto used = static_cast<uint32_t>(GetCap()), housing = static_cast<uint32_t>(GetMaxCap());
    if (used >= housing) {
        TellAt(MessageId::ResidenceFull, building);
        return true;
    }
    const auto capacity = static_cast<uint32_t>(rules.GetCapacity());
    const auto extra = static_cast<uint32_t>(rules.GetExtraCapacity());
    const bool tooLittle = (now.degree == 3 && housing - extra - capacity < used) ||
                           (now.degree == 2 && housing - capacity < used);
    if (tooLittle)
        TellAt(MessageId::ResidenceNeeded, building);
    return tooLittle;
}
