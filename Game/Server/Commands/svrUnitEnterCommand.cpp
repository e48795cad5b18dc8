/*
 * Resolves the target by id and picks what entering means from its owner and template: a unit of
 * the same owner is used as a scroll or entered as a container, a neutral one can be bought.
 * Update returns true on every path, so the command acts once and is not retried. EnterContainer
 * and Buy both place the unit through PutInside and then have the queue emptied by a scheduled
 * event. Refusals in EnterContainer and PickUpScroll go through StayOutside instead.
 */
#include "Game/Server/Commands/svrUnitEnterCommand.h"

#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Commands/svrUnitWalkToCommand.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrScheduledEventChanges.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>

namespace {

// Cells on each axis from a teleport scroll to where it puts the unit.
constexpr int32_t kTeleportOffset = 10;
// The kind of PackUnitUpgrade that announces a queued upgrade.
constexpr uint32_t kUpgradeQueued = 0;
// The id of the player that owns the town's own units and buildings.
constexpr uint8_t kNeutralPlayer = 0;

NetPoint ToPoint(UnitCell cell) {
    return {cell.x, cell.y};
}

int32_t Id(const kaBaseUnit& unit) {
    return static_cast<int32_t>(unit.GetId());
}

} // namespace

svrUnitEnterCommand::svrUnitEnterCommand(kaServerUnit& unit, uint32_t targetId, int32_t templateId,
                                         float price, float time)
    : svrUnitBaseCommand(unit), targetId(targetId), templateId(templateId), price(price), time(time) {}

bool svrUnitEnterCommand::Update() {
    kaServerUnit* target = FindUnit(targetId);
    if (!target)
        return true;
    // Equal owners are tested first, so a unit of the neutral player treats neutral targets as its
    // own. A target of another player matches neither branch, and the command ends without effect.
    if (target->GetOwner() == unit->GetOwner())
        EnterOwn(*target);
    else if (target->GetOwner() == kNeutralPlayer)
        EnterNeutral(*target);
    return true;
}

void svrUnitEnterCommand::EnterOwn(kaServerUnit& target) {
    // The scroll test comes first, so a scroll is never entered as a container. A unit already
    // inside the target is skipped, which keeps it from being added to the inside list twice.
    if (target.GetTemplate()->isScroll)
        UseScroll(target);
    else if (unit->GetContainerId() != target.GetId())
        EnterContainer(target);
}

void svrUnitEnterCommand::UseScroll(kaServerUnit& scroll) {
    const kaUnitTemplate& kind = *scroll.GetTemplate();
    if (kind.isPseudoBuilding) {
        // A pseudo building only raises the script event: the unit is not put inside and the
        // scroll stays.
        g_scriptManager.OnEnterBuilding(Id(*unit), Id(scroll));
    } else if (kind.baseCat == "Teleport") {
        // A scroll near the far edge must not put the unit off the map.
        const wkMapSize size = Server().GetMap()->GetSize();
        const UnitCell from = scroll.GetCell();
        // The sum is clamped as int32_t before it is narrowed to a cell. On a map 128 cells wide,
        // a scroll at x 20 leads to 30, and one at x 125 gives 135, which becomes 127.
        const UnitCell to = {static_cast<int16_t>(std::clamp<int32_t>(from.x + kTeleportOffset, 0,
                                                                      static_cast<int32_t>(size.width) - 1)),
                             static_cast<int16_t>(std::clamp<int32_t>(
                                 from.y + kTeleportOffset, 0, static_cast<int32_t>(size.height) - 1))};
        unit->SetCellPoint(to);
        kaNetPacket packet;
        Server().SendToAll(BuildPackUnitExit(packet, Id(*unit), ToPoint(to), -1));
    } else if (!unit->IsVehicle()) {
        // Vehicles can use the two kinds above but do not pick scrolls up; for them the command
        // just ends.
        PickUpScroll(scroll);
    }
}

void svrUnitEnterCommand::PickUpScroll(kaServerUnit& scroll) {
    svrPlayer* player = Server().FindPlayer(unit->GetOwner());
    if (!player)
        return;
    const auto slot = static_cast<int32_t>(scroll.GetTemplate()->scrollKind);
    // The slot is claimed before anything else changes, so a refusal leaves the scroll on the map
    // for later.
    if (!player->AddItem(slot)) {
        TellOwner(MessageId::ItemSlotTaken);
        StayOutside();
        return;
    }
    const UnitCell at = scroll.GetCell();
    // The cell is packed with x in the low 16 bits and y in the high 16: x 5, y 3 gives 3 * 65536
    // + 5 = 196613. Going through uint16_t keeps a negative x from spreading its sign bits into y.
    player->ActivateScrollZone(static_cast<int32_t>(
        static_cast<uint16_t>(at.x) | static_cast<uint32_t>(static_cast<uint16_t>(at.y)) << 16));
    kaNetPacket filled;
    player->Send(BuildPackItemSlotFilled(filled, static_cast<uint32_t>(slot)));
    g_scriptManager.OnUnitKilled(Id(scroll), Id(*unit), scroll.IsDying());
    kaNetPacket removed;
    player->Send(BuildPackUnitRemove(removed, true, Id(scroll), false, player->GetId()));
    ++player->GetStatistics().scrollsPicked;
    // Removal comes last because the script event and the packets above still read the scroll.
    Server().RemoveUnit(Id(scroll), false);
}

void svrUnitEnterCommand::EnterContainer(kaServerUnit& target) {
    // A target with containerNum 5 takes a fifth unit and refuses a sixth. This check precedes the
    // one on kinds, so a full building reports that it is full even to a unit it could not hold. A
    // target that is neither static nor a vehicle refuses without a message.
    if (static_cast<int32_t>(target.GetInsideCount()) >= target.GetTemplate()->containerNum) {
        if (target.IsStatic())
            TellOwner(MessageId::BuildingFull);
        else if (target.IsVehicle())
            TellOwner(MessageId::VehicleFull);
        StayOutside();
        return;
    }
    if (!target.CanContainType(unit->GetTemplate()->name)) {
        TellOwner(MessageId::CannotHoldKind);
        StayOutside();
        return;
    }
    PutInside(*unit, target);
    // The upgrade is handled after the entry, so a player short of money still has the unit
    // inside, and its queue is emptied all the same.
    if (templateId != kNoTemplate)
        PayUpgrade(target);
    EmptyQueue();
}

// The builder pays the upgrade as it goes in; the building works it in its production queue.
void svrUnitEnterCommand::PayUpgrade(kaServerUnit& target) {
    svrPlayer* player = Server().FindPlayer(unit->GetOwner());
    if (!player)
        return;
    const UnitCell cell = target.GetCell();
    // Money equal to the price is enough. The check stands before QueueProduction so that nothing
    // is queued unpaid.
    if (player->GetMoney() < price) {
        TellOwner(MessageId::NotEnoughMoney, ToPoint(cell));
        return;
    }
    target.QueueProduction(static_cast<uint32_t>(templateId), time, price, Id(target), cell);
    player->SetMoney(player->GetMoney() - price);
    kaNetPacket packet;
    Server().SendToAll(BuildPackUnitUpgrade(packet, kUpgradeQueued, Id(target), player->GetId(),
                                            static_cast<uint32_t>(templateId), ToPoint(cell), 0.0f, -1.0f,
                                            0.0f, svrUnitBaseCommand::kNoUnit));
}

void svrUnitEnterCommand::EnterNeutral(kaServerUnit& target) {
    // A template id marks the order as a purchase. Without one, a neutral building or vehicle
    // answers with a message and other targets are passed over silently.
    if (templateId != kNoTemplate)
        Buy(target);
    else if (target.IsStatic() || target.IsVehicle())
        TellOwner(MessageId::ForeignTeleport);
}

// The neutral building becomes the buyer's under the same id and body, with its health, and the buyer
// goes in.
void svrUnitEnterCommand::Buy(kaServerUnit& building) {
    svrPlayer* player = Server().FindPlayer(unit->GetOwner());
    if (!player)
        return;
    if (price > player->GetMoney()) {
        TellOwner(MessageId::NotEnoughMoney);
        return;
    }
    // Everything needed from the old building is copied out before RemoveUnit, after which
    // `building` must not be used. The entity pointer goes on to the new unit, which takes over
    // the same body.
    wkIEntity* entity = building.GetEntity();
    const float health = building.GetHealth();
    const UnitCell cell = building.GetCell();
    // The price adds to the worth: a building worth 200 bought for 500 carries 700.
    const float worth = building.GetWorth() + price;
    const int32_t buildingId = Id(building);
    Server().RemoveUnit(buildingId, false);
    const int32_t newId =
        player->CreateUnitFromMapObject(static_cast<uint32_t>(templateId), entity, buildingId, health, worth);
    TellOwner(MessageId::BuildingBought, ToPoint(cell));
    player->SetMoney(player->GetMoney() - price);
    ++player->GetStatistics().buildingsAcquired;
    kaServerUnit* bought = Server().GetUnit(newId);
    if (!bought)
        return;
    PutInside(*unit, *bought);
    // PutInside sets the exit cell for static containers only; here it is set whatever kind was
    // bought.
    bought->SetExitCell(unit->GetCell());
    EmptyQueue();
}

// Static, so it reaches the server through the container and needs no command of its own. It
// checks neither room nor kind; callers must have done that.
void svrUnitEnterCommand::PutInside(kaServerUnit& occupant, kaServerUnit& container) {
    occupant.SetOnMap(false);
    occupant.StopMoving(1, false);
    occupant.SetContainerId(container.GetId());
    occupant.SetState(StateIdle);
    container.AddInsideUnit(occupant.GetId());
    // The exit cell becomes the place the newest occupant came from, replacing that of an earlier
    // one.
    if (container.IsStatic())
        container.SetExitCell(occupant.GetCell());
    // The bonus is updated after AddInsideUnit, so that the newcomer is already on the list.
    if (container.IsVehicle())
        container.UpdateCrewBonus();
    kaNetPacket packet;
    container.GetServer().SendToAll(BuildPackUnitEnterBuilding(packet, Id(occupant), Id(container)));
    g_scriptManager.OnEnterBuilding(Id(occupant), Id(container));
}

void svrUnitEnterCommand::StayOutside() {
    // Done by queueing a walk to the cell the unit is already on.
    unit->QueueCommand(std::make_unique<svrUnitWalkToCommand>(*unit, unit->GetCell(), true));
}

void svrUnitEnterCommand::EmptyQueue() const {
    // Scheduled rather than done here, because this command belongs to the queue and is still
    // running. The null command means that nothing takes the queue's place.
    Server().ScheduleEvent(
        std::make_unique<svrScheduledEvent_ChangeCommand>(static_cast<int32_t>(unitId), true, nullptr));
}

void svrUnitEnterCommand::Serialize(wkIStream& stream) {
    svrUnitBaseCommand::Serialize(stream);
    kaStream::SerializeEach(stream, targetId, templateId, price, time);
}
