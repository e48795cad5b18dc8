/*
 * Keeps a unit walking between two cells through a small cycle of calls: Start sends it off,
 * OnEvent flips `goal` when the walk ends and raises `turnPending`, and Update lets Turn wait and
 * plan the next leg. The same Update searches for enemies by sector. It returns true to end the
 * command, either because Turn gave up or because a fight and a new patrol have been queued.
 */
#include "Game/Server/Commands/svrUnitPatrolCommand.h"

#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Commands/svrUnitShootCommand.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

svrUnitPatrolCommand::svrUnitPatrolCommand(kaServerUnit& unit, UnitCell first, UnitCell second)
    : svrUnitBaseCommand(unit) {
    const bool noSecond = second.x == -1 || second.y == -1;
    points = {first, noSecond ? unit.GetCell() : second};
    const kaUnitTemplate& unitTemplate = *unit.GetTemplate();
    attackRadius2 = unitTemplate.melee ? kMeleeRadius2 : unitTemplate.shootRange * unitTemplate.shootRange;
    const wkMapSize size = Server().GetMap()->GetSize();
    sectorColumns = size.width / kSectorCells;
    sectorRows = size.height / kSectorCells;
}

bool svrUnitPatrolCommand::Start() {
    if (unit->MoveTo(points[goal], false, 0, 0))
        return true;
    TellOwner(MessageId::NoPath);
    return false;
}

void svrUnitPatrolCommand::OnEvent(UnitCommandEvent event, uint32_t /*argument*/) {
    // While a turn is pending, a further MovementEnded is ignored, since a second flip would send
    // the unit back to the cell it has just reached.
    if (event != UnitCommandEvent::MovementEnded || turnPending)
        return;
    goal = 1 - goal;
    turnPending = true;
}

bool svrUnitPatrolCommand::Update() {
    if (halted)
        return true;
    if (turnPending && !Turn())
        return true;
    if (Now() - lastScan <= kScanMs)
        return false;
    const bool found = ScanForEnemy();
    lastScan = Now();
    return found;
}

// Like the attack-move, the patrol does not see camouflaged units.
bool svrUnitPatrolCommand::IsEnemyInReach(const kaServerUnit& other) const {
    if (&other == unit || other.GetSide() == SideNeutral || other.GetSide() == unit->GetSide() ||
        other.IsStatic() || other.IsCamouflaged())
        return false;
    const UnitCell at = unit->GetCell();
    const auto dx = static_cast<float>(other.GetCell().x - at.x);
    const auto dy = static_cast<float>(other.GetCell().y - at.y);
    // The edge is excluded: with a shootRange of 8 the limit is 64, so an enemy 8 cells straight
    // away is out (64) and one at 7 and 3 is in (58).
    return dx * dx + dy * dy < attackRadius2;
}

// The fight replaces the patrol, which goes on along the same leg once it is over.
bool svrUnitPatrolCommand::ScanForEnemy() {
    kaServerUnit* enemy = FindInSectorsAround(
        sectorColumns, sectorRows, [this](const kaServerUnit& other) { return IsEnemyInReach(other); });
    if (!enemy)
        return false;
    unit->QueueCommand(std::make_unique<svrUnitShootCommand>(*unit, enemy->GetId(), true));
    // The new patrol starts with goal 0, so the current goal goes first: with goal 1 it gets
    // points[1], then points[0]. It must be queued after the fight.
    unit->QueueCommand(std::make_unique<svrUnitPatrolCommand>(*unit, points[goal], points[1 - goal]));
    return true;
}

bool svrUnitPatrolCommand::Turn() {
    turnWait += TickSeconds();
    if (turnWait <= kTurnSeconds)
        return true;
    // Retries count failures in a row: the sixteenth exceeds 15 and ends the patrol, after about
    // eight seconds.
    if (unit->MoveTo(points[goal], false, 0, 0)) {
        turnPending = false;
        turnRetries = 0;
    } else if (++turnRetries > kMaxTurnRetries) {
        TellOwner(MessageId::NoPath);
        return false;
    }
    turnWait = 0;
    return true;
}

void svrUnitPatrolCommand::Serialize(wkIStream& stream) {
    svrUnitBaseCommand::Serialize(stream);
    for (UnitCell& point : points) {
        kaStream::Serialize(stream, point);
    }
    kaStream::SerializeEach(stream, goal, halted, lastScan, sectorColumns, sectorRows, attackRadius2,
                            turnPending, turnWait, turnRetries);
    // A damaged goal must not index past the two cells.
    goal &= 1;
}
