/*
 * Turns order packets into commands queued on a unit. Each handler takes its fields in packet
 * order, resolves the unit through SendersUnit, passes it through the shared refusal tests and
 * only then touches its queue. Where the old queue is dropped, that comes first; the lift-off of a
 * grounded aircraft and the new command follow, because clearing later would throw away the
 * lift-off.
 */
#include "Game/Server/Commands/svrUnitOrders.h"

#include "Engine/Api/wkIMap.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Server/Commands/svrUnitFollowCommand.h"
#include "Game/Server/Commands/svrUnitLandCommand.h"
#include "Game/Server/Commands/svrUnitPatrolCommand.h"
#include "Game/Server/Commands/svrUnitStopCommand.h"
#include "Game/Server/Commands/svrUnitWalkAttackCommand.h"
#include "Game/Server/Commands/svrUnitWalkToCommand.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Stockpile/Log.h"

#include <algorithm>

namespace {

using svrUnitOrders::kLiftOffSeconds;

// Finds the unit and counts the order for its owner; null when the unit is not the sender's.
kaServerUnit* SendersUnit(svrServer& server, const svrPlayer& sender, uint32_t unitId) {
    kaServerUnit* unit = server.GetUnit(static_cast<int32_t>(unitId));
    if (!unit)
        return nullptr;
    if (svrPlayer* owner = server.FindPlayer(unit->GetOwner()))
        ++owner->GetStatistics().apmAvg;
    return unit->GetOwner() == sender.GetId() ? unit : nullptr;
}

} // namespace

namespace svrUnitOrders {

UnitCell ClampIntoMap(const svrServer& server, NetPoint point) {
    const wkIMap* map = server.GetMap();
    // Without a map there are no bounds, so the point passes unchanged.
    if (!map)
        return {point.x, point.y};
    const wkMapSize size = map->GetSize();
    const auto clamp = [](int16_t value, uint32_t side) {
        // On a side of 128 cells, -5 becomes 0 and 300 becomes 127.
        return static_cast<int16_t>(std::clamp<int32_t>(value, 0, static_cast<int32_t>(side) - 1));
    };
    return {clamp(point.x, size.width), clamp(point.y, size.height)};
}

bool IsInsideAnother(const kaServerUnit& unit) {
    // A container id alone is not enough: a builder waiting beside its turret carries the turret's
    // id but stands on the map, and still takes orders.
    return unit.GetContainerId() != kaBaseUnit::kNoId && !unit.IsOnMap();
}

bool RefusesToMove(kaServerUnit& unit, svrPlayer& sender) {
    if (unit.CanMove())
        return false;
    // True stops the caller in either case; only the message differs.
    if (!unit.IsTurret())
        sender.Tell(MessageId::CannotMove);
    return true;
}

bool IsManoeuvring(const kaServerUnit& unit) {
    return unit.IsAirborne() && unit.GetState() == StateManoeuvring;
}

void LiftOffFirst(kaServerUnit& unit) {
    // The lift takes a third of the seconds given, so a lift-off of 3 seconds lasts 1.
    if (unit.IsAirborne() && unit.IsLanded())
        unit.QueueCommand(
            std::make_unique<svrUnitLandCommand>(unit, true, kLiftOffSeconds, svrUnitBaseCommand::kNoUnit));
}

bool Move(svrServer& server, svrPlayer& sender, kaNetPacket& packet) {
    const uint32_t unitId = packet.ReadU32();
    const bool replace = packet.ReadU8() != 0;
    // This byte is not used, but must be read to reach the target behind it.
    packet.ReadU8();
    const NetPoint target = packet.ReadPoint();
    const bool attackMove = packet.ReadU8() != 0;
    const auto group = static_cast<int16_t>(packet.ReadU16());
    kaServerUnit* unit = SendersUnit(server, sender, unitId);
    // The order of the tests matters: the null test guards the others, and a unit inside another
    // is dropped before RefusesToMove could send a message.
    if (!unit || IsInsideAnother(*unit) || RefusesToMove(*unit, sender) || IsManoeuvring(*unit))
        return true;
    // Without replace the new command joins the end of the queue, and so does a lift-off.
    if (replace)
        unit->ClearCommands();
    LiftOffFirst(*unit);
    unit->SetMoveGroup(group);
    if (attackMove)
        unit->QueueCommand(
            std::make_unique<svrUnitWalkAttackCommand>(*unit, ClampIntoMap(server, target), true));
    else
        unit->QueueCommand(std::make_unique<svrUnitWalkToCommand>(*unit, ClampIntoMap(server, target), true));
    return true;
}

bool Patrol(svrServer& server, svrPlayer& sender, kaNetPacket& packet) {
    const uint32_t unitId = packet.ReadU32();
    const NetPoint target = packet.ReadPoint();
    const auto group = static_cast<int16_t>(packet.ReadU16());
    SC_LOG(srv, Debug) << "Server: patrol (" << unitId << ") " << target.x << ", " << target.y;
    kaServerUnit* unit = SendersUnit(server, sender, unitId);
    if (!unit || IsInsideAnother(*unit) || RefusesToMove(*unit, sender) || IsManoeuvring(*unit))
        return true;
    // A patrol replaces the queue in any case; its packet has no flag for it.
    unit->ClearCommands();
    LiftOffFirst(*unit);
    unit->SetMoveGroup(group);
    unit->QueueCommand(
        std::make_unique<svrUnitPatrolCommand>(*unit, ClampIntoMap(server, target), kaBaseUnit::kNoCell));
    return true;
}

bool Stop(svrServer& server, svrPlayer& sender, kaNetPacket& packet) {
    kaServerUnit* unit = SendersUnit(server, sender, packet.ReadU32());
    // Being inside another unit or unable to move is no obstacle here, unlike in the other orders.
    if (!unit || IsManoeuvring(*unit))
        return true;
    unit->ClearCommands();
    unit->QueueCommand(std::make_unique<svrUnitStopCommand>(*unit));
    // Here the lift-off is queued behind the stop, not before the new command as LiftOffFirst does
    // elsewhere.
    if (unit->IsAirborne() && unit->IsLanded())
        unit->QueueCommand(
            std::make_unique<svrUnitLandCommand>(*unit, true, kLiftOffSeconds, svrUnitBaseCommand::kNoUnit));
    return true;
}

bool Follow(svrServer& server, svrPlayer& sender, kaNetPacket& packet) {
    const uint32_t unitId = packet.ReadU32();
    const uint32_t targetId = packet.ReadU32();
    kaServerUnit* unit = SendersUnit(server, sender, unitId);
    kaServerUnit* target = server.GetUnit(static_cast<int32_t>(targetId));
    // The target may belong to any player, but a unit cannot follow itself.
    if (!unit || !target || target == unit || IsInsideAnother(*unit))
        return true;
    if (target->IsStatic()) {
        sender.Tell(MessageId::CannotFollowStatic);
        return true;
    }
    if (RefusesToMove(*unit, sender) || IsManoeuvring(*unit))
        return true;
    // The replace flag is read only once the order is accepted; a refused order leaves it unread.
    if (packet.ReadU8() != 0)
        unit->ClearCommands();
    LiftOffFirst(*unit);
    // The command gets the target's id, not the pointer, which was needed only for the tests
    // above.
    unit->QueueCommand(std::make_unique<svrUnitFollowCommand>(*unit, targetId));
    return true;
}

} // namespace svrUnitOrders
