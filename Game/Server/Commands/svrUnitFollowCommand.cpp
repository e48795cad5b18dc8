/*
 * Keeps a unit near its target by switching between waiting and approaching. Update refreshes the
 * target's cell each time; `near` remembers that the follower has caught up, and `failed`, set by
 * Approach when no path is found, ends the command.
 */
#include "Game/Server/Commands/svrUnitFollowCommand.h"

#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <cstdlib>

namespace {

bool IsStanding(uint32_t state) {
    return state == StateIdle || state == StatePrayingIdle || state == StateMounting;
}

} // namespace

svrUnitFollowCommand::svrUnitFollowCommand(kaServerUnit& unit, uint32_t targetId)
    : svrUnitBaseCommand(unit), targetId(targetId) {
    ownReach = ReachOf(unit);
    if (kaServerUnit* target = FindUnit(targetId)) {
        targetHalfSize = target->GetFootprint();
        // Taken from the x sizes and used on both axes. A half-size of 0 counts as 1, so with a
        // reach of 2 the distance is 3.
        distance = static_cast<float>((targetHalfSize.x == 0 ? 1 : targetHalfSize.x) + ownReach.x);
    }
}

bool svrUnitFollowCommand::Start() {
    PrepareMove(pathCleared);
    return true;
}

bool svrUnitFollowCommand::IsWithin(UnitCell a, UnitCell b, float reach) const {
    return reach >= static_cast<float>(std::abs(a.x - b.x)) &&
           reach >= static_cast<float>(std::abs(a.y - b.y));
}

bool svrUnitFollowCommand::Update() {
    const kaServerUnit* target = FindUnit(targetId);
    if (!target || target->GetContainerId() != kaBaseUnit::kNoId)
        return true;
    targetCell = target->GetCell();
    const UnitCell at = unit->GetCell();
    if (IsWithin(at, targetCell, distance)) {
        near = true;
        return failed;
    }
    const uint32_t state = unit->GetState();
    if (state == StateRecruiting) {
        unit->StopMoving(1, true);
    } else if (!IsStanding(state)) {
        // Clearing the path does not plan a new one; that happens once an Update finds the
        // follower standing.
        if (Now() > lastPlan + kReplanMs)
            unit->ClearPath();
    } else if (!(near && IsWithin(at, targetCell, kSlack * distance))) {
        // Two limits keep the follower from starting at every step of its target. With a distance
        // of 4 it closes in to 4 cells, then waits until the target is more than 6 away on an
        // axis.
        Approach(*target);
    }
    return failed;
}

// The follower runs unless its target walks.
void svrUnitFollowCommand::Approach(const kaServerUnit& target) {
    if (!unit->MoveTo(targetCell, target.GetState() != StateWalking, 0, 0))
        failed = true;
    lastPlan = Now();
    // The wider limit applies again only after the follower has come within `distance`.
    near = false;
}

void svrUnitFollowCommand::Serialize(wkIStream& stream) {
    svrUnitBaseCommand::Serialize(stream);
    kaStream::SerializeEach(stream, targetId, targetCell, failed, near, reservedFlag, pathCleared, ownReach,
                            targetHalfSize, distance, lastPlan);
}
