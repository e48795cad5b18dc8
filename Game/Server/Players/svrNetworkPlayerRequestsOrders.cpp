// A player's orders that send a unit against or into another unit, or let units out of a building or
// vehicle: attack, enter (a building, a vehicle or a teleporter) and leave.
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Server/Commands/svrUnitEnterCommand.h"
#include "Game/Server/Commands/svrUnitEnterToCommand.h"
#include "Game/Server/Commands/svrUnitLandCommand.h"
#include "Game/Server/Commands/svrUnitLeaveCommand.h"
#include "Game/Server/Commands/svrUnitOrders.h"
#include "Game/Server/Commands/svrUnitShootCommand.h"
#include "Game/Server/Commands/svrUnitTeleportCommand.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrNetworkPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Stockpile/Log.h"

using namespace svrUnitOrders;

namespace {

constexpr const char* kTeleport = "Teleport";
// The distance at which a unit that walks up to another stops, in cells.
constexpr float kWalkUpDistance = 1.0f;

bool IsInTheAir(const kaServerUnit& unit) {
    return unit.IsAirborne() && !unit.IsLanded() && unit.GetState() != StateManoeuvring;
}

// An aircraft in the air comes down, waiting for `waiting` when that is a unit that will board it.
void Land(kaServerUnit& aircraft, uint32_t waiting) {
    aircraft.ClearCommands();
    aircraft.StopMoving(1, false);
    aircraft.QueueCommand(std::make_unique<svrUnitLandCommand>(aircraft, false, kLiftOffSeconds, waiting));
}

} // namespace

bool svrNetworkPlayer::OnPackUnitAttackRequest(kaNetPacket& packet) {
    const uint32_t unitId = packet.ReadU32();
    const uint32_t targetId = packet.ReadU32();
    const bool replace = packet.ReadU8() != 0;
    // An attack on itself is no order at all and is not counted.
    if (targetId == unitId)
        return true;
    kaServerUnit* unit = FindOrderedUnit(unitId);
    const kaServerUnit* target = server.GetUnit(static_cast<int32_t>(targetId));
    if (!unit || !target || IsInsideAnother(*unit))
        return true;
    if (!unit->CanMove() && !(unit->IsTurret() && unit->GetInsideCount() > 0)) {
        Tell(MessageId::CannotMove);
        return true;
    }
    if (targetId == unit->GetRallyUnitId() || IsManoeuvring(*unit))
        return true;
    if (replace)
        unit->ClearCommands();
    LiftOffFirst(*unit);
    unit->QueueCommand(std::make_unique<svrUnitShootCommand>(*unit, targetId, true));
    return true;
}

bool svrNetworkPlayer::UnitEnterRequest(kaNetPacket& packet) {
    kaServerUnit* unit = server.GetUnit(static_cast<int32_t>(packet.ReadU32()));
    if (!unit)
        return true;
    CountOrder(*unit);
    const uint8_t senderId = packet.ReadU8();
    if (unit->GetOwner() != GetId() || senderId != GetId())
        return true;
    const uint32_t targetId = packet.ReadU32();
    kaServerUnit* target = server.GetUnit(static_cast<int32_t>(targetId));
    if (!target || target == unit || IsInsideAnother(*unit) || RefusesToMove(*unit, *this))
        return true;
    const bool replace = packet.ReadU8() != 0;
    packet.ReadU8();
    SC_LOG(srv, Debug) << "UnitEnterRequest()";
    if (IsManoeuvring(*unit))
        return true;
    if (replace)
        unit->ClearCommands();
    LiftOffFirst(*unit);
    unit->QueueCommand(std::make_unique<svrUnitEnterToCommand>(*unit, targetId, true, kWalkUpDistance));
    if (target->GetTemplate()->baseCat == kTeleport) {
        unit->QueueCommand(std::make_unique<svrUnitTeleportCommand>(*unit, targetId));
        return true;
    }
    // Only the player's own aircraft comes down to take the unit aboard.
    if (IsInTheAir(*target) && target->GetOwner() == GetId())
        Land(*target, unit->GetId());
    unit->QueueCommand(std::make_unique<svrUnitEnterCommand>(*unit, targetId, -1, 0.0f, 0.0f));
    return true;
}

// Only buildings and vehicles let units out: the inside list of a recruiter or coercer holds the units
// it works on, which are no occupants.
bool svrNetworkPlayer::UnitLeaveRequest(kaNetPacket& packet) {
    const uint32_t unitId = packet.ReadU32();
    packet.ReadU8();
    const uint32_t occupant = packet.ReadU32();
    kaServerUnit* unit = FindOrderedUnit(unitId);
    if (!unit)
        return true;
    SC_LOG(srv, Debug) << "UnitLeaveRequest()";
    if (!unit->IsStatic() && !unit->IsVehicle())
        return true;
    if (!unit->IsAirborne() || unit->IsLanded())
        unit->ClearCommands();
    else if (unit->GetState() != StateManoeuvring)
        Land(*unit, svrUnitBaseCommand::kNoUnit);
    unit->QueueCommand(std::make_unique<svrUnitLeaveCommand>(*unit, false, occupant, false));
    return true;
}
