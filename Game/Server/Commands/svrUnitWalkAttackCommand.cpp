/*
 * Walks the unit to a cell while looking for enemies at slightly random intervals. Update looks
 * first and issues the move only when the unit is idle; OnEvent marks the end of that move, and a
 * later Update reports it. When a look finds an enemy, the command ends and may leave a shoot
 * command and a new walk in the queue.
 */
#include "Game/Server/Commands/svrUnitWalkAttackCommand.h"

#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Commands/svrUnitShootCommand.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

svrUnitWalkAttackCommand::svrUnitWalkAttackCommand(kaServerUnit& unit, UnitCell cell, bool run)
    : svrUnitBaseCommand(unit), targetCell(cell), run(run) {
    const float view = unit.GetTemplate()->viewRange;
    // Kept squared so that the view test needs no square root.
    viewRange2 = view * view;
    const wkMapSize size = Server().GetMap()->GetSize();
    sectorColumns = size.width / kSectorCells;
    sectorRows = size.height / kSectorCells;
}

bool svrUnitWalkAttackCommand::Start() {
    PrepareMove(pathCleared);
    return true;
}

void svrUnitWalkAttackCommand::OnEvent(UnitCommandEvent event, uint32_t /*argument*/) {
    // An end of movement that comes before this command has issued its own move belongs to an
    // earlier one and must not finish the walk.
    if (event == UnitCommandEvent::MovementEnded && moveIssued)
        finished = true;
}

// The time since the last look is taken signed, because a look put off lies ahead of now.
bool svrUnitWalkAttackCommand::Update() {
    const uint32_t now = Now();
    // A look at 10000 with a jitter of 700 stores 10700, so the next comes after 12700. Unsigned,
    // the difference at 10100 would wrap to a huge number and trigger a look at once.
    if (!finished && static_cast<int32_t>(now - lastScan) > kScanMs) {
        const bool found = ScanForEnemy();
        lastScan = now + static_cast<uint32_t>(svrRandom::Next()) % kScanJitterMs;
        if (found)
            return true;
    }
    // A unit still busy with an earlier movement is left to come to rest; the move is issued on a
    // later tick.
    if (unit->GetState() == StateIdle) {
        if (!unit->MoveTo(targetCell, run, 0, 0)) {
            TellOwner(MessageId::NoPath);
            return true;
        }
        moveIssued = true;
    }
    return finished;
}

bool svrUnitWalkAttackCommand::IsEnemyInView(const kaServerUnit& other) const {
    if (&other == unit || other.GetSide() == SideNeutral || other.GetSide() == unit->GetSide() ||
        other.GetContainerId() != kaBaseUnit::kNoId || other.IsStatic() || other.IsCamouflaged())
        return false;
    const UnitCell at = unit->GetCell();
    const auto dx = static_cast<float>(other.GetCell().x - at.x);
    const auto dy = static_cast<float>(other.GetCell().y - at.y);
    // With a view range of 8 the limit is 64: an enemy 5 and 6 cells off gives 61 and is seen, one
    // exactly 8 cells off is not.
    return dx * dx + dy * dy < viewRange2;
}

// An enemy that could not be reached before, or that the unit already shoots at, is left alone; either
// way the walk ends here.
bool svrUnitWalkAttackCommand::ScanForEnemy() {
    kaServerUnit* enemy = FindInSectorsAround(
        sectorColumns, sectorRows, [this](const kaServerUnit& other) { return IsEnemyInView(other); });
    if (!enemy)
        return false;
    const auto enemyId = static_cast<int32_t>(enemy->GetId());
    const bool unreachable = unit->GetUnreachableTarget() == enemyId && unit->GetUnreachableCount() >= 1;
    const bool shooting =
        unit->GetCurrentCommandType() == UnitCommandType::Shoot && unit->GetShootTarget() == enemyId;
    if (!unreachable && !shooting) {
        // The order matters: the shoot command goes in ahead of the walk that resumes the way to
        // the same cell. That walk runs, whatever the pace of this one.
        unit->QueueCommand(std::make_unique<svrUnitShootCommand>(*unit, enemy->GetId(), true));
        unit->QueueCommand(std::make_unique<svrUnitWalkAttackCommand>(*unit, targetCell, true));
    }
    return true;
}

void svrUnitWalkAttackCommand::Serialize(wkIStream& stream) {
    svrUnitBaseCommand::Serialize(stream);
    // The sector counts and the squared view range are streamed too, because the default
    // constructor leaves them at 0 and only the other one computes them.
    kaStream::SerializeEach(stream, targetCell, finished, run, moveIssued, pathCleared, lastScan,
                            sectorColumns, sectorRows, viewRange2);
}
