#include "Game/Server/Commands/svrUnitWalkToCommand.h"

#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <cstdlib>

svrUnitWalkToCommand::svrUnitWalkToCommand(kaServerUnit& unit, UnitCell cell, bool run)
    : svrUnitBaseCommand(unit), targetCell(cell), run(run) {}

// A unit at rest sets off at once, and so does one already under way at the asked pace; any other first
// comes to a stop at its next cell, and Update plans then.
bool svrUnitWalkToCommand::CanSetOffNow() const {
    const uint32_t state = unit->GetState();
    return state == StateIdle || state == StatePrayingIdle || state == StateMounting ||
           (state == StateWalking && !run) || (state == StateRunning && run);
}

bool svrUnitWalkToCommand::Start() {
    PrepareMove(pathCleared);
    startCell = unit->GetCell();
    if (!CanSetOffNow())
        return true;
    moveIssued = true;
    // Already there: no step will come to end the walk. Asked before the move, because the first step
    // puts the unit on its next cell as it sets off.
    const bool there = unit->GetCell() == targetCell;
    if (!unit->MoveTo(targetCell, run, 0, 0)) {
        TellOwner(MessageId::NoPath);
        return false;
    }
    finished = there || StoodStillOnMove();
    return true;
}

bool svrUnitWalkToCommand::Update() {
    if (!moveIssued && unit->GetState() == StateIdle) {
        moveIssued = true;
        const bool there = unit->GetCell() == targetCell;
        finished = !unit->MoveTo(targetCell, run, 0, 0) || there || StoodStillOnMove();
        return false;
    }
    updateSeen = true;
    return finished;
}

void svrUnitWalkToCommand::OnEvent(UnitCommandEvent event, uint32_t /*argument*/) {
    if (!moveIssued || !updateSeen)
        return;
    if (event == UnitCommandEvent::MovementEnded) {
        finished = true;
    } else if (event == UnitCommandEvent::StepMade && !unit->CanMove()) {
        const UnitCell at = unit->GetCell();
        if (std::abs(at.x - startCell.x) > kDriftLimit || std::abs(at.y - startCell.y) > kDriftLimit) {
            unit->ClearPath();
            finished = true;
        }
    }
}

void svrUnitWalkToCommand::Serialize(wkIStream& stream) {
    svrUnitBaseCommand::Serialize(stream);
    kaStream::SerializeEach(stream, targetCell, finished, run, moveIssued, pathCleared, updateSeen,
                            startCell);
}
