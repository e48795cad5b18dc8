/*
 * Moves units from a container's inside list back onto the map, tells the clients and the scripts,
 * and sends the leavers on to the container's rally point. Start either evacuates, tries the one
 * named occupant, or leaves all the work to Update, which tries one occupant a tick. Both paths
 * search for a cell first and change nothing until one is found, so a unit without room is still a
 * proper occupant on the next try. The inside list and the occupant's container id must change
 * together, because an occupant is recognised by both.
 */
#include "Game/Server/Commands/svrUnitLeaveCommand.h"

#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Commands/svrUnitEnterCommand.h"
#include "Game/Server/Commands/svrUnitEnterToCommand.h"
#include "Game/Server/Commands/svrUnitFollowCommand.h"
#include "Game/Server/Commands/svrUnitWalkToCommand.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>
#include <cmath>

namespace {

// An occupant's reach is its footprint half-size, at least 1, times this.
constexpr float kReachScale = 1.5f;

// Holds a coordinate on the map: with size 128, -3 becomes 0 and 130 becomes 127. The size must be
// at least 1, or the upper bound would fall below the lower.
int16_t Clamp(int32_t value, uint32_t size) {
    return static_cast<int16_t>(std::clamp<int32_t>(value, 0, static_cast<int32_t>(size) - 1));
}

} // namespace

svrUnitLeaveCommand::svrUnitLeaveCommand(kaServerUnit& container, bool evacuate, uint32_t occupantId,
                                         bool keepProduction)
    : svrUnitBaseCommand(container), reach(ReachOf(container)), evacuate(evacuate), occupantId(occupantId),
      keepProduction(keepProduction) {}

bool svrUnitLeaveCommand::Start() {
    if (evacuate)
        return Evacuate();
    // With no named occupant there is nothing to do yet; true keeps the command alive for Update.
    return occupantId == kNoUnit || StartOne();
}

bool svrUnitLeaveCommand::Update() {
    return occupantId == kNoUnit ? UpdateEach() : UpdateOne();
}

// Everyone out at once, hurt by the escape; whoever finds no room stays for Update.
bool svrUnitLeaveCommand::Evacuate() {
    const float share = EvacuationHurt();
    // Each turn removes the unit that NextOccupant returned, so the next call finds another and
    // the loop ends. Neither MayLeave nor IsWaitingToLand is asked here: busy occupants and those
    // of a flying container get out too.
    while (kaServerUnit* occupant = NextOccupant()) {
        UnitCell cell;
        // True keeps the command running, so with no named occupant UpdateEach goes on with
        // whoever is left, through LetOut, which does no harm to them.
        if (!FindPlacement(*occupant, cell))
            return true;
        unit->RemoveInsideUnit(occupant->GetId());
        PlaceOutside(*occupant, cell);
        Hurt(*occupant, share);
        kaNetPacket packet;
        Server().SendToAll(BuildPackUnitExit(packet, static_cast<int32_t>(occupant->GetId()),
                                             {cell.x, cell.y}, static_cast<int32_t>(unitId)));
        g_scriptManager.OnLeaveBuilding(static_cast<int32_t>(occupant->GetId()),
                                        static_cast<int32_t>(unitId));
        AfterExit(*occupant);
    }
    return true;
}

float svrUnitLeaveCommand::EvacuationHurt() const {
    // Being airborne is asked first, so it decides the share whatever the category.
    if (unit->IsAirborne())
        return kAirborneHurt;
    if (unit->IsVehicle() && unit->GetTemplate()->baseCat == "Tank")
        return kTankHurt;
    return kOtherHurt;
}

void svrUnitLeaveCommand::Hurt(kaServerUnit& occupant, float share) const {
    const float health = occupant.GetHealth();
    // The loss is a share of the template's hit points, not of the present health. With 100 hit
    // points and a share of 0.5, a health of 80 drops to 30, while 40 would drop to -10 and is
    // held at 1, so the escape itself kills nobody.
    const float hurt = std::max(health - occupant.GetTemplate()->hitPoints * share, kLeastHealth);
    SendAttributeChange(occupant, UnitAttribute::HitPoints, health, hurt);
    occupant.SetHealth(hurt);
}

// A named occupant leaves now if it can; otherwise Update keeps trying it alone.
bool svrUnitLeaveCommand::StartOne() {
    kaServerUnit* occupant = FindUnit(occupantId);
    // False ends the command: the named unit is gone, busy or not inside. Only a lack of room or a
    // container still in the air is worth waiting for.
    if (!occupant || !MayLeave(*occupant) || !IsOccupant(*occupant))
        return false;
    if (IsWaitingToLand())
        return true;
    UnitCell cell;
    if (!FindExitCell(*occupant, cell))
        return true;
    LetOut(*occupant, cell);
    return false;
}

bool svrUnitLeaveCommand::UpdateOne() {
    kaServerUnit* occupant = FindUnit(occupantId);
    // The occupant may have died or got out some other way since the last tick; then the work is
    // done.
    if (!occupant || !IsOccupant(*occupant))
        return true;
    return LetOutWhenFree(*occupant);
}

// One occupant a tick, until none is left.
bool svrUnitLeaveCommand::UpdateEach() {
    kaServerUnit* occupant = NextOccupant();
    if (!occupant)
        return true;
    // The result is not needed, since NextOccupant decides when the command ends. It searches from
    // the front of the list, so an occupant that must wait is tried again before those behind it.
    LetOutWhenFree(*occupant);
    return false;
}

// The container stops to let the occupant out, and it leaves when it may and finds a free cell.
bool svrUnitLeaveCommand::LetOutWhenFree(kaServerUnit& occupant) {
    if (!unit->CanMove())
        unit->StopMoving(1, false);
    if (!MayLeave(occupant) || IsWaitingToLand())
        return false;
    UnitCell cell;
    if (!FindExitCell(occupant, cell))
        return false;
    LetOut(occupant, cell);
    return true;
}

bool svrUnitLeaveCommand::IsOccupant(const kaServerUnit& candidate) const {
    // Both sides must agree: the candidate names this container, and the container lists the
    // candidate.
    return candidate.GetContainerId() == unitId && unit->IsUnitInside(candidate.GetId());
}

kaServerUnit* svrUnitLeaveCommand::NextOccupant() {
    const bool holdsOccupants = unit->IsStatic() || unit->IsVehicle();
    for (uint32_t i = 0; i < unit->GetInsideCount();) {
        const uint32_t id = unit->GetInsideUnit(i);
        kaServerUnit* candidate = FindUnit(id);
        if (candidate && IsOccupant(*candidate))
            return candidate;
        // After a removal the index stays, because the list has become shorter and the next id may
        // now stand at this place. Other kinds of container keep their stale ids and are merely
        // stepped over.
        if (!candidate && holdsOccupants)
            unit->RemoveInsideUnit(id);
        else
            ++i;
    }
    return nullptr;
}

bool svrUnitLeaveCommand::MayLeave(const kaServerUnit& occupant) const {
    svrPlayer* owner = Server().FindPlayer(unit->GetOwner());
    if (occupant.GetState() == StateWorking) {
        // The owner may not be found; the occupant must wait all the same.
        if (owner)
            owner->Tell(MessageId::OccupantWorking);
        return false;
    }
    if (occupant.IsTraining()) {
        if (owner)
            owner->Tell(MessageId::OccupantTraining);
        return false;
    }
    return true;
}

bool svrUnitLeaveCommand::IsWaitingToLand() const {
    return unit->IsAirborne() && !unit->IsLanded();
}

UnitCell svrUnitLeaveCommand::OccupantReach(kaServerUnit& occupant) const {
    const UnitCell footprint = occupant.GetFootprint();
    const auto scaled = [](int16_t half) {
        // A half-size of 0 counts as 1 and the result is cut to whole cells: 0 and 1 give 1, 2
        // gives 3, 3 gives 4. It is thus at least 1, which FindPlacement needs to move forward.
        return static_cast<int16_t>(std::trunc(static_cast<float>(half == 0 ? 1 : half) * kReachScale));
    };
    return {scaled(footprint.x), scaled(footprint.y)};
}

// The container's own exit goal when it is free, else the first free cell of the ring around it.
bool svrUnitLeaveCommand::FindExitCell(kaServerUnit& occupant, UnitCell& cell) const {
    const UnitCell occupantReach = OccupantReach(occupant);
    const UnitCell goal = unit->ExitTarget(occupantReach);
    wkIMap* map = Server().GetMap();
    // kNoCell means that the container offers no exit goal. The goal is tested for its own cell
    // only, without the corner test of IsFreeFor.
    if (goal != kaBaseUnit::kNoCell && map && !map->IsCellBlocked(goal.x, goal.y) &&
        !map->FindUnitAt(occupant, goal)) {
        cell = goal;
        return true;
    }
    return FindPlacement(occupant, cell);
}

// Rows, then cells in each row, in steps of the occupant's reach over the container's ring widened by
// it; a coordinate clamped at the map's edge is tried once.
bool svrUnitLeaveCommand::FindPlacement(kaServerUnit& occupant, UnitCell& cell) const {
    wkIMap* map = Server().GetMap();
    if (!map)
        return false;
    const wkMapSize size = map->GetSize();
    const UnitCell occupantReach = OccupantReach(occupant);
    const UnitCell at = unit->GetCell();
    // For a container at x 50 with reach 3 and an occupant with reach 3, the columns tried are 44,
    // 47, 50, 53 and 56.
    const int32_t yEnd = at.y + reach.y + occupantReach.y;
    const int32_t xEnd = at.x + reach.x + occupantReach.x;
    for (int32_t y = Clamp(at.y - reach.y - occupantReach.y, size.height); y <= yEnd;) {
        for (int32_t x = Clamp(at.x - reach.x - occupantReach.x, size.width); x <= xEnd;) {
            const UnitCell candidate = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
            if (IsFreeFor(occupant, candidate, occupantReach)) {
                cell = candidate;
                return true;
            }
            const int32_t next = Clamp(x + occupantReach.x, size.width);
            // The end is not clamped, so it can lie beyond the map. With width 128 and steps of 3,
            // x goes from 126 to 127 and would then stay at 127 for ever; an unchanged value ends
            // the row.
            if (next == x)
                break;
            x = next;
        }
        const int32_t next = Clamp(y + occupantReach.y, size.height);
        if (next == y)
            break;
        y = next;
    }
    return false;
}

bool svrUnitLeaveCommand::IsFreeFor(kaServerUnit& occupant, UnitCell cell, UnitCell occupantReach) const {
    // FindPlacement has made sure that there is a map.
    wkIMap& map = *Server().GetMap();
    if (map.IsCellBlocked(cell.x, cell.y))
        return false;
    // A larger occupant also needs the four corners of its reach free; the cells between them are
    // not tested. With a reach of 1 the middle cell is enough.
    if (occupantReach.x > 1 || occupantReach.y > 1) {
        const wkMapSize size = map.GetSize();
        const int32_t corners[4][2] = {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}};
        for (const auto& corner : corners)
            if (map.IsCellBlocked(Clamp(cell.x + corner[0] * occupantReach.x, size.width),
                                  Clamp(cell.y + corner[1] * occupantReach.y, size.height)))
                return false;
    }
    return !map.FindUnitAt(occupant, cell);
}

void svrUnitLeaveCommand::PlaceOutside(kaServerUnit& occupant, UnitCell cell) {
    occupant.SetCellPoint(cell);
    occupant.SetOnMap(true);
    // From here on IsOccupant is false for this unit, so it is not let out twice.
    occupant.SetContainerId(kaBaseUnit::kNoId);
    occupant.SetState(StateIdle);
}

void svrUnitLeaveCommand::LetOut(kaServerUnit& occupant, UnitCell cell) {
    const auto occupantId = static_cast<int32_t>(occupant.GetId());
    unit->RemoveInsideUnit(occupant.GetId());
    PlaceOutside(occupant, cell);
    kaNetPacket packet;
    Server().SendToAll(BuildPackUnitExit(packet, occupantId, {cell.x, cell.y}, static_cast<int32_t>(unitId)));
    // This comes after the removal, so that the bonus is worked out without the one who left.
    if (unit->IsVehicle())
        unit->UpdateCrewBonus();
    // The clients hear of a cancellation only when CancelProduction reports one.
    if (!keepProduction && unit->CancelProduction(occupant.GetId(), false)) {
        kaNetPacket cancel;
        Server().SendToAll(
            BuildPackUnitCancel(cancel, static_cast<int32_t>(unitId), occupant.GetId(), false));
    }
    g_scriptManager.OnLeaveBuilding(occupantId, static_cast<int32_t>(unitId));
    AfterExit(occupant);
}

void svrUnitLeaveCommand::AfterExit(kaServerUnit& occupant) {
    // A unit that cannot move gets no rally order.
    if (occupant.CanMove())
        SendToRally(occupant);
    if (!unit->CanMove())
        unit->StopMoving(1, false);
}

void svrUnitLeaveCommand::SendToRally(kaServerUnit& occupant) {
    const uint32_t rallyId = unit->GetRallyUnitId();
    if (rallyId != kaBaseUnit::kNoId) {
        kaServerUnit* rally = FindUnit(rallyId);
        // A rally unit that is gone is forgotten. This occupant stays where it came out; later
        // ones use the rally cell, if there is one.
        if (!rally) {
            unit->SetRallyUnit(kaBaseUnit::kNoId);
        } else if (rally->IsStatic() || rally->IsVehicle()) {
            // The walk to the rally unit must be queued before the entering.
            occupant.QueueCommand(std::make_unique<svrUnitEnterToCommand>(occupant, rallyId, true, 1.0f));
            occupant.QueueCommand(std::make_unique<svrUnitEnterCommand>(
                occupant, rallyId, svrUnitEnterCommand::kNoTemplate, 0.0f, 0.0f));
        } else {
            occupant.QueueCommand(std::make_unique<svrUnitFollowCommand>(occupant, rallyId));
        }
    } else if (unit->GetRallyCell() != kaBaseUnit::kNoCell) {
        occupant.QueueCommand(std::make_unique<svrUnitWalkToCommand>(occupant, unit->GetRallyCell(), true));
    }
}

void svrUnitLeaveCommand::Serialize(wkIStream& stream) {
    svrUnitBaseCommand::Serialize(stream);
    // The reach is saved as well, since only the constructor with a container works it out.
    kaStream::SerializeEach(stream, reach, evacuate, occupantId, keepProduction);
}
