/*
 * Brings a unit within reach of a target that may itself move. The constructor measures both sides
 * once: a ring of cells around a building, or footprint half-sizes for other targets. Update then
 * refreshes the target's cell, tests for arrival and otherwise plans a path when the walker
 * stands, or clears a stale one so that a later Update plans again. OnEvent can settle `arrived`
 * between updates, and Fail has the unit's queue emptied.
 */
#include "Game/Server/Commands/svrUnitEnterToCommand.h"

#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Core/svrScheduledEventChanges.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The states from which Update may plan a new path.
bool IsStanding(uint32_t state) {
    return state == StateIdle || state == StatePrayingIdle || state == StateMounting;
}

// Wider than IsStanding: a target that is healing, for instance, keeps still without being in a
// standing state.
bool StandsStill(uint32_t state) {
    return state != StateWalking && state != StateRunning && state != StateManoeuvring;
}

int16_t ToCell(float world) {
    // Truncates toward zero: 3.9 cells becomes 3, and -0.5 becomes 0.
    return static_cast<int16_t>(std::trunc(world / kWorldUnitsPerCell));
}

} // namespace

svrUnitEnterToCommand::svrUnitEnterToCommand(kaServerUnit& unit, uint32_t targetId, bool runFlag,
                                             float distance)
    : svrUnitBaseCommand(unit), targetId(targetId), runFlag(runFlag), distance(distance) {
    // ownReach must be set before ComputeArea, which widens the box by it.
    ownReach = ReachOf(unit);
    kaServerUnit* target = FindUnit(targetId);
    if (!target)
        return;
    if (UsesArea(*target))
        ComputeArea(*target);
    else
        targetHalfSize = target->GetFootprint();
}

bool svrUnitEnterToCommand::UsesArea(const kaServerUnit& target) const {
    // A scroll is measured by footprint and distance even when it is static.
    return target.IsStatic() && !target.GetTemplate()->isScroll;
}

// The building's box widened by twice the walker's reach, within the map. A building without a body
// on the server stands for the cells of its footprint.
void svrUnitEnterToCommand::ComputeArea(const kaServerUnit& target) {
    const UnitCell cell = target.GetCell();
    UnitCell low, high;
    if (const wkIEntity* entity = target.GetEntity()) {
        const wkBox box = entity->GetBoundingBox();
        // The world's z axis is the map's y axis.
        low = {ToCell(box.min.x), ToCell(box.min.z)};
        high = {ToCell(box.max.x), ToCell(box.max.z)};
    } else {
        const UnitCell half = const_cast<kaServerUnit&>(target).GetFootprint();
        low = {static_cast<int16_t>(cell.x - half.x), static_cast<int16_t>(cell.y - half.y)};
        high = {static_cast<int16_t>(cell.x + half.x), static_cast<int16_t>(cell.y + half.y)};
    }
    const wkMapSize size = Server().GetMap()->GetSize();
    // With a box from x 20 to 25 and a reach of 2, the bounds become 16 and 29. Both are
    // exclusive, so cells 17 to 28 count as reached.
    areaX0 = static_cast<int16_t>(std::max(low.x - kAreaMargin * ownReach.x, 0));
    areaY0 = static_cast<int16_t>(std::max(low.y - kAreaMargin * ownReach.y, 0));
    areaX1 = static_cast<int16_t>(
        std::min(high.x + kAreaMargin * ownReach.x, static_cast<int32_t>(size.width) - 1));
    areaY1 = static_cast<int16_t>(
        std::min(high.y + kAreaMargin * ownReach.y, static_cast<int32_t>(size.height) - 1));
}

bool svrUnitEnterToCommand::Start() {
    PrepareMove(pathCleared);
    return true;
}

// Against targetCell as it was last seen; an aircraft in the air is never reached.
bool svrUnitEnterToCommand::IsReached(const kaServerUnit& target) {
    const UnitCell at = unit->GetCell();
    // For a building the ring alone decides; `distance` plays no part.
    if (UsesArea(target))
        return areaX0 < at.x && at.x < areaX1 && areaY0 < at.y && at.y < areaY1;
    if (target.IsAirborne() && !target.IsLanded())
        return false;
    // The axes are tested separately, so diagonals count. With a reach of 2, a target half-size of
    // 1 and a distance of 1 the limit is 4: 3 cells apart is reached, 4 is not.
    return static_cast<float>(std::abs(at.x - targetCell.x)) < ownReach.x + targetHalfSize.x + distance &&
           static_cast<float>(std::abs(at.y - targetCell.y)) < ownReach.y + targetHalfSize.y + distance;
}

bool svrUnitEnterToCommand::Update() {
    if (arrived)
        return true;
    const kaServerUnit* target = FindUnit(targetId);
    // This ends the approach without setting `arrived`, so HasArrived still tells it from a real
    // arrival.
    if (!target || target->GetContainerId() != kaBaseUnit::kNoId)
        return true;
    targetCell = target->GetCell();
    if (IsReached(*target)) {
        arrived = true;
        return true;
    }
    const uint32_t state = unit->GetState();
    if (state == StateRecruiting) {
        // The unit is only stopped here; planning waits for an Update that finds it standing.
        unit->StopMoving(1, false);
        return false;
    }
    // Plan returns false once it has given up, and the negation turns that into the end of the
    // command.
    if (IsStanding(state))
        return !Plan(*target);
    if (IsChaseDue(*target, lastPlan))
        unit->ClearPath();
    return false;
}

// A target that keeps still is planned toward at most ten times; one that moves, without limit.
bool svrUnitEnterToCommand::Plan(const kaServerUnit& target) {
    // The count is never reset, so pauses of a moving target add up. The eleventh plan toward a
    // still target fails before MoveTo is tried.
    if (StandsStill(target.GetState()))
        ++replans;
    if (replans > kMaxReplans || !unit->MoveTo(target.GetCell(), true, 0, 0)) {
        Fail();
        return false;
    }
    lastPlan = Now();
    return true;
}

// The action queued after the approach goes with it.
void svrUnitEnterToCommand::Fail() {
    TellOwner(MessageId::NoPath);
    Server().ScheduleEvent(
        std::make_unique<svrScheduledEvent_ChangeCommand>(static_cast<int32_t>(unitId), true, nullptr));
}

void svrUnitEnterToCommand::OnEvent(UnitCommandEvent event, uint32_t argument) {
    const kaServerUnit* target = FindUnit(targetId);
    // The removal counts as arrival only if the id no longer finds a unit. Other events with a
    // living target test the reach again, which can also turn `arrived` back to false.
    if (event == UnitCommandEvent::UnitRemoved && argument == targetId) {
        if (!target)
            arrived = true;
    } else if (target) {
        arrived = IsReached(*target);
    }
}

void svrUnitEnterToCommand::Serialize(wkIStream& stream) {
    svrUnitBaseCommand::Serialize(stream);
    // The measured area and sizes are stored too, since the default constructor does not compute
    // them.
    kaStream::SerializeEach(stream, targetId, targetCell, arrived, runFlag, reservedFlag, pathCleared,
                            ownReach, targetHalfSize, distance, lastPlan, replans, areaX0, areaY0, areaX1,
                            areaY1);
}
