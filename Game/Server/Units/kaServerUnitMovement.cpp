// The walks that commands ask of a unit, and the two packets that show them to every client: the path
// (PackUnitMove) whenever it changes, the cell where it ends (PackUnitStop).
#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Game/Server/Units/kaServerUnitPackets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Under slow move a unit plans twice: the second time from the cell its first step took it to.
constexpr int kSlowMovePasses = 2;

NetPoint ToNet(UnitCell cell) {
    return {cell.x, cell.y};
}

} // namespace

// A walk first drops the old path through ClearPath(), so the clients get a stop and the scripts
// hear OnUnitFinished() even if the unit was standing. True means that the unit is at the goal or
// has set off, false that no path was found.
bool kaServerUnit::MoveTo(UnitCell goal, bool run, uint32_t optionA, uint32_t optionB) {
    ClearPath();
    moveTarget = goal;
    if (cell == goal) {
        blockedCount = 0;
        return true;
    }
    for (int pass = 0; pass < kSlowMovePasses; ++pass) {
        // Having no map counts as having no path. Under slow move the second plan can fail after
        // the first step was taken, so false does not prove that the unit stayed where it was.
        if (!map || !map->PlanPath(*this, goal, optionA, optionB)) {
            OnPathFailed();
            ++blockedCount;
            moveFailState = MoveFailState::NoPath;
            return false;
        }
        AdoptPlannedPath();
        // Sent before SetOff(), so that the packet carries the cell and index from which the first
        // step starts.
        BroadcastPath(run);
        SetOff(run);
        if (!slowMove)
            break;
        slowMoveMarked = true;
    }
    blockedCount = 0;
    return true;
}

bool kaServerUnit::MoveToUnit(kaServerUnit& target, bool run, uint32_t option) {
    ClearPath();
    moveTarget = target.GetCell();
    if (!map || !map->PlanPathToUnit(*this, target, option)) {
        OnPathFailed();
        moveFailState = MoveFailState::NoPath;
        return false;
    }
    AdoptPlannedPath();
    BroadcastPath(run);
    SetOff(run);
    return true;
}

// Only plans: the result stays with the map, and nothing is adopted, sent or walked here.
// moveTarget changes even when the planning fails, and blockedCount counts the failures in a row.
bool kaServerUnit::FindPath(UnitCell goal, bool /*run*/, uint32_t optionA, uint32_t optionB) {
    moveTarget = goal;
    if (cell != goal && (!map || !map->PlanPath(*this, goal, optionA, optionB))) {
        ++blockedCount;
        return false;
    }
    blockedCount = 0;
    return true;
}

// Call it only after a successful plan, since the map is used here without a check.
void kaServerUnit::AdoptPlannedPath() {
    path.Clear();
    pathIndex = 0;
    pathDistanceLeft = 0;
    for (const uint8_t code : map->GetPlannedPath()) {
        path.PushBack(code);
        pathDistanceLeft += StepLength(code);
    }
}

// A unit already moving in the wanted gait goes on with its step and picks up the new path from
// there; a walking unit told to run takes a step at once.
void kaServerUnit::SetOff(bool run) {
    if (state != (run ? StateRunning : StateWalking))
        StepAlongPath(run);
}

void kaServerUnit::BroadcastPath(bool run) {
    if (pathIndex >= path.GetCount())
        return;
    kaNetPacket packet;
    server.SendToAll(BuildPackUnitMove(packet, id, run, ToNet(cell), speed, path, pathIndex, slowMove));
}

void kaServerUnit::SendStop(uint8_t flag) {
    kaNetPacket packet;
    server.SendToAll(BuildPackUnitStop(packet, id, ToNet(cell), flag));
}

void kaServerUnit::BuildLinePath(UnitCell from, UnitCell to, bool running) {
    path.Reallocate(path.GetCapacity(), 0);
    pathDistanceLeft = 0;
    pathIndex = 0;
    kaBaseUnit::BuildLinePath(from, to, running);
    BroadcastPath(running);
    SetOff(running);
}

// A server unit never keeps its speed when it stops.
void kaServerUnit::StopMoving(uint32_t flag, bool /*keepSpeed*/) {
    SendStop(1);
    kaBaseUnit::StopMoving(flag, false);
    NotifyCommand(UnitCommandEvent::MovementEnded, 0);
    g_scriptManager.OnUnitFinished(static_cast<int32_t>(id));
    OnStopped();
}

// Unlike StopMoving() this sends no MovementEnded, so a command that starts a new walk through
// MoveTo() is not told that its movement is over.
void kaServerUnit::ClearPath() {
    SendStop(1);
    kaBaseUnit::ClearPath();
    g_scriptManager.OnUnitFinished(static_cast<int32_t>(id));
    OnStopped();
}

void kaServerUnit::Halt() {
    SendStop(0);
    kaBaseUnit::Halt();
}

void kaServerUnit::StepAlongPath(bool running) {
    kaBaseUnit::StepAlongPath(running);
    // The index reaches the end while the last step is still being walked, so the walk is over
    // only once stepDistanceLeft is used up too.
    if (pathIndex >= path.GetCount() && !(stepDistanceLeft > 0)) {
        NotifyCommand(UnitCommandEvent::MovementEnded, 0);
        OnStopped();
        arrived = true;
        g_scriptManager.OnUnitFinished(static_cast<int32_t>(id));
        return;
    }
    g_scriptManager.OnUnitWalked(static_cast<int32_t>(id));
    arrived = false;
    NotifyCommand(UnitCommandEvent::StepMade, 0);
}

// mapMax is itself a valid cell. A negative one counts as 0, because std::clamp needs a lower
// bound that is not above the upper one.
UnitCell kaServerUnit::ClampToMap(UnitCell value) const {
    return {std::clamp<int16_t>(value.x, 0, std::max<int16_t>(mapMax.x, 0)),
            std::clamp<int16_t>(value.y, 0, std::max<int16_t>(mapMax.y, 0))};
}

// The cell ahead lies on the edge of the footprint that faces the next step: the step about to be taken
// while steps remain, else the way the unit faces.
bool kaServerUnit::IsPathBlocked() {
    if (!map)
        return false;
    const uint32_t heading = pathIndex < path.GetCount() ? path[pathIndex] : direction;
    const UnitCell next = GetNeighbourCell(cell, heading);
    const UnitCell half = GetFootprint();
    UnitCell ahead = cell;
    // From cell (10, 10) with half-sizes (2, 2), a step towards greater x looks at (12, 11) and
    // one towards greater y at (11, 12). A diagonal step takes the first branch and so looks along
    // x only.
    if (next.x != cell.x && half.x != 0)
        ahead = {static_cast<int16_t>(next.x > cell.x ? cell.x + half.x : cell.x - half.x),
                 static_cast<int16_t>(cell.y + half.y - 1)};
    else if (next.x == cell.x && next.y != cell.y && half.y != 0)
        ahead = {static_cast<int16_t>(cell.x + half.x - 1),
                 static_cast<int16_t>(next.y > cell.y ? cell.y + half.y : cell.y - half.y)};
    ahead = ClampToMap(ahead);
    return map->IsCellBlocked(ahead.x, ahead.y);
}

void kaServerUnit::StepAside(kaServerUnit* other) {
    if (!other || vehicle || isStatic || (state != StateIdle && state != StatePrayingIdle))
        return;
    if (GetUnitClass() == ServerUnitClass::Controllable && IsMoving())
        return;
    constexpr float kPi = std::numbers::pi_v<float>;
    const UnitCell from = other->GetCell();
    const float angle = std::atan2(static_cast<float>(cell.x - from.x), static_cast<float>(cell.y - from.y));
    float a = kPi - angle - static_cast<float>(other->GetDirection()) * kPi / 4;
    // Wrapped to [-pi, pi] so that the sign tells the side. With the other at (10, 10) facing 0, a
    // unit at (12, 10) gets pi/2 and goes to direction 1; one at (8, 10) gets 3/2 pi, wrapped to
    // -pi/2, and goes to direction kDirections - 1.
    a = std::remainder(a, 2 * kPi);
    const uint32_t side = (other->GetDirection() + (a >= 0 ? 1 : kDirections - 1)) % kDirections;
    UnitCell goal = cell;
    // Twice the other's half-size: 2 gives four cells to the side. With 0 the goal is the unit's
    // own cell and MoveTo() only clears the path.
    const int32_t steps = 2 * other->GetFootprint().y;
    for (int32_t i = 0; i < steps; ++i)
        goal = GetNeighbourCell(goal, side);
    MoveTo(ClampToMap(goal), true, 0, 0);
}
