// A player's requests about its buildings: training units, cancelling production, repairs and the
// rally point.
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Server/Commands/svrUnitOrders.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Influences/kaInfluenceItem.h"
#include "Game/Server/Influences/kaInfluenceTemplateManager.h"
#include "Game/Server/Players/svrNetworkPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

namespace {

// With all bits set, this reads as -1 once cast to a signed id. A rally request carries it as the
// target when it names a cell and not a unit.
constexpr uint32_t kNoUnit = 0xFFFFFFFFu;
// The influence that repairs a building while it lasts.
constexpr const char* kRepair = "repair";

// Unit ids are compared unsigned but go into the messages signed, so the cast is kept in one
// place.
int32_t IdOf(const kaServerUnit& unit) {
    return static_cast<int32_t>(unit.GetId());
}

} // namespace

// FindOrderedUnit counts the order for the unit's owner before it checks ownership, so even a
// request that is then ignored shows in the statistics.
bool svrNetworkPlayer::OnPackUnitCancelRequest(kaNetPacket& packet) {
    const uint32_t unitId = packet.ReadU32();
    const uint32_t entry = packet.ReadU32();
    const bool last = packet.ReadU8() != 0;
    kaServerUnit* unit = FindOrderedUnit(unitId);
    // Everybody hears of the cancellation only once the unit has accepted it; a refused one
    // changes nothing and sends nothing.
    if (!unit || !unit->CancelProduction(static_cast<int32_t>(entry), last))
        return true;
    kaNetPacket answer;
    server.SendToAll(BuildPackUnitCancel(answer, IdOf(*unit), entry, last));
    return true;
}

// Money is checked first but taken only after the building has accepted the entry, so a request
// that fails on the way costs nothing.
bool svrNetworkPlayer::OnPackTrainUnitRequest(kaNetPacket& packet) {
    kaServerUnit* building = FindOrderedUnit(packet.ReadU32());
    const uint32_t index = packet.ReadU32();
    // The index comes from the client and must be checked against the list before GetCanProd uses
    // it below.
    if (!building || building->IsTraining() || index >= building->GetTemplate()->canProd.GetCount())
        return true;
    // The building's side, not the player's, decides whether the evil template of that name is
    // looked up.
    const kaUnitTemplate* trained = server.GetUnitTemplates()->FindByName(
        building->GetTemplate()->GetCanProd(index), building->GetSide() == SideEvil);
    if (!trained)
        return true;
    // A price equal to the money left is accepted: 500 in hand buys a unit for 500 and leaves 0.
    if (trained->trainPrice > GetMoney()) {
        Tell(MessageId::NotEnoughMoney);
        return true;
    }
    const int32_t entry =
        building->QueueProduction(trained->id, trained->trainTime, trained->trainPrice,
                                  ProductionEntry::kFirstNewUnitSerial, kaBaseUnit::kNoCell);
    // The serial passed in doubles as the failure answer: getting it back means that nothing was
    // queued, so neither the payment nor the broadcast may follow.
    if (entry == ProductionEntry::kFirstNewUnitSerial)
        return true;
    SetMoney(GetMoney() - trained->trainPrice);
    kaNetPacket answer;
    server.SendToAll(BuildPackProductionQueue(answer, 0, IdOf(*building), trained->id,
                                              static_cast<uint32_t>(entry), -1, 0.0));
    return true;
}

// The lookup bypasses FindOrderedUnit, so setting a rally point is not counted as an order, and
// the ownership test has to be made here. The answer goes to the requesting player alone.
bool svrNetworkPlayer::OnPackUnitRallyRequest(kaNetPacket& packet) {
    kaServerUnit* building = server.GetUnit(static_cast<int32_t>(packet.ReadU32()));
    const uint32_t target = packet.ReadU32();
    const NetPoint cell = packet.ReadPoint();
    if (!building || building->GetOwner() != GetId() || target == building->GetId())
        return true;
    kaNetPacket answer;
    // A target unit takes precedence over a cell. A cell with -1 in either coordinate counts as
    // none: no target with cell (-1, 7) goes on to SetRallyUnit with kNoUnit, and the client is
    // sent -1.
    if (target == kNoUnit && cell.x != -1 && cell.y != -1) {
        // The client gets back the clamped cell, which can differ from the one it asked for.
        const UnitCell rally = svrUnitOrders::ClampIntoMap(server, cell);
        building->SetRallyCell(rally);
        Send(BuildPackRallyPoint(answer, IdOf(*building), {rally.x, rally.y}));
        return true;
    }
    building->SetRallyUnit(target);
    Send(BuildPackRallyTarget(answer, IdOf(*building), static_cast<int32_t>(target)));
    return true;
}

bool svrNetworkPlayer::OnPackRepairRequest(kaNetPacket& packet) {
    kaServerUnit* building = FindOrderedUnit(packet.ReadU32());
    // Testing for the running influence keeps a repeated request from stacking a second repair on
    // the first.
    if (!building || building->IsTraining() || building->IsUpgrading() || building->HasInfluence(kRepair))
        return true;
    const kaInfluenceTemplateManager* influences = server.GetInfluenceTemplates();
    std::unique_ptr<kaInfluenceItem> repair = influences ? influences->CloneInfluence(kRepair) : nullptr;
    // The building takes over the clone here, so `repair` is empty afterwards. Clients are told
    // only if the influence was accepted.
    if (!repair || !building->AddInfluence(std::move(repair), false))
        return true;
    kaNetPacket answer;
    server.SendToAll(BuildPackUnitRepair(answer, IdOf(*building)));
    return true;
}
