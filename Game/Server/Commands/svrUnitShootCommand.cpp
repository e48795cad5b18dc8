/*
 * Attacks one target by id, in melee or at range, until it is gone or the attempt is given up. On
 * each tick Update looks the target up again and the two update methods act on the unit's state:
 * at rest it attacks or chases, while attacking it fires when IsShotDue allows, and on the way it
 * may drop its path to plan again. Helpers and events end the command by setting `finished`, which
 * the next Update turns into a stop and a true result.
 */
#include "Game/Server/Commands/svrUnitShootCommand.h"

#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <cstdlib>

namespace {

bool IsMovingState(uint32_t state) {
    return state == StateWalking || state == StateRunning;
}

bool IsAtRest(uint32_t state) {
    return state == StateIdle || state == StatePrayingIdle || state == StateMounting;
}

bool IsAdjacent(UnitCell a, UnitCell b) {
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
}

} // namespace

svrUnitShootCommand::svrUnitShootCommand(kaServerUnit& unit, uint32_t targetId, bool pursue)
    : svrUnitBaseCommand(unit), targetId(targetId), pursue(pursue) {
    const kaUnitTemplate& own = *unit.GetTemplate();
    melee = own.melee;
    splash = own.splashRange;
    shotInterval = own.attackTime;
    unit.SetShootTarget(static_cast<int32_t>(targetId));
    // A scroll is no target, and neither is a static unit or vehicle for melee; the first Update
    // then ends the command without an attack.
    if (const kaServerUnit* target = FindUnit(targetId))
        finished = target->GetTemplate()->isScroll || (melee && (target->IsStatic() || target->IsVehicle()));
}

svrUnitShootCommand::~svrUnitShootCommand() {
    if (!unit)
        return;
    // The target marks were set on the unit, not on the command, so they are cleared here however
    // the command ends.
    unit->SetShootTarget(-1);
    unit->SetRallyUnit(kaBaseUnit::kNoId);
}

bool svrUnitShootCommand::Start() {
    unit->ClearPath();
    // A fire factor of 0 refuses the command; UpdateRanged divides by this factor for vehicles.
    return FindUnit(targetId) && unit->GetCrewFireFactor() != 0;
}

bool svrUnitShootCommand::Update() {
    if (!finished) {
        kaServerUnit* target = FindUnit(targetId);
        if (target && target->GetContainerId() == kaBaseUnit::kNoId) {
            if (melee)
                UpdateMelee(*target);
            else
                UpdateRanged(*target);
            return false;
        }
        SendBurst();
    }
    unit->StopMoving(1, false);
    unit->SetRallyUnit(kaBaseUnit::kNoId);
    return true;
}

void svrUnitShootCommand::OnEvent(UnitCommandEvent event, uint32_t argument) {
    if (event == UnitCommandEvent::QueueCleared) {
        SendBurst();
        unit->SetState(StateIdle);
    } else if (event == UnitCommandEvent::UnitRemoved && argument == targetId) {
        SendBurst();
        finished = true;
    }
}

void svrUnitShootCommand::UpdateRanged(kaServerUnit& target) {
    range = unit->GetShootRange();
    const uint32_t state = unit->GetState();
    if (state == StateAttacking) {
        if (!IsShotDue())
            return;
        // A lower factor slows the fire: attackTime 1000 at 0.5 gives 2000. The shot just found
        // due is not affected, only later waits.
        if (unit->IsVehicle())
            shotInterval = unit->GetTemplate()->attackTime / unit->GetCrewFireFactor();
        if (unit->HasLineOfFire(target, range)) {
            Fire(target);
        } else if (unit->CanMove()) {
            SendBurst();
            if (!unit->MoveTo(target.GetCell(), true, 0, 0))
                finished = true;
        } else {
            finished = true;
        }
    } else if (state == StateIdle) {
        if (unit->HasLineOfFire(target, range)) {
            BeginAttack(target);
            // The wait starts with the attack, so the first shot is not fired at once.
            lastShotTime = Now();
        } else if (pursue && unit->CanMove()) {
            ChaseRanged(target);
        } else {
            finished = true;
        }
    } else if (unit->HasLineOfFire(target, range)) {
        // With the target in the line of fire the walk is cut off, so that the idle branch can
        // open the attack.
        unit->ClearPath();
    } else {
        ReplanWhileChasing(target);
    }
}

void svrUnitShootCommand::UpdateMelee(kaServerUnit& target) {
    const uint32_t state = unit->GetState();
    if (IsAdjacent(unit->GetCell(), target.GetCell())) {
        if (IsAtRest(state))
            BeginAttack(target);
        else if (state == StateAttacking && IsShotDue())
            Fire(target);
    } else if (IsAtRest(state)) {
        if (!Approach(target, true))
            GiveUp(target);
        lastChaseTime = Now();
    } else if (state == StateAttacking) {
        unit->StopMoving(1, false);
    } else {
        ReplanWhileChasing(target);
    }
}

void svrUnitShootCommand::BeginAttack(const kaServerUnit& target) {
    unit->SetState(StateAttacking);
    unit->SetRallyUnit(targetId);
    const UnitCell at = unit->GetCell();
    Server().NotifyUnitAttack(static_cast<int32_t>(unitId), static_cast<int32_t>(target.GetId()),
                              {at.x, at.y});
}

// A target with a body of its own is always worth walking toward; a person only when a cell beside it
// can be reached.
void svrUnitShootCommand::ChaseRanged(kaServerUnit& target) {
    SendBurst();
    const UnitCell footprint = target.GetFootprint();
    const bool hasBody = footprint.x != 0 || footprint.y != 0;
    if (!Approach(target, !hasBody))
        GiveUp(target);
    lastChaseTime = Now();
    // Chases of a moving target are not counted. Against one that stands still each chase counts,
    // even if the walk was planned, and the attack ends at kPursueAttempts.
    if (IsMovingState(target.GetState()))
        return;
    if (++pursueFails >= kPursueAttempts) {
        const auto id = static_cast<int32_t>(target.GetId());
        unit->SetUnreachable(id, unit->GetUnreachableTarget() == id ? pursueFails : 0);
        finished = true;
    }
}

// The move is tried whatever the probe said, so that the unit at least sets off toward the target.
bool svrUnitShootCommand::Approach(kaServerUnit& target, bool probeNeighbours) {
    const bool approachable = !probeNeighbours || CanReachNeighbour(target.GetCell());
    const bool moved = unit->MoveTo(target.GetCell(), true, 0, 0);
    return approachable && moved;
}

void svrUnitShootCommand::ReplanWhileChasing(const kaServerUnit& target) {
    // Clearing the path lets the unit come to rest, from where a later tick plans toward the
    // target's new cell. A target that stands still needs no new plan.
    if (Now() - lastChaseTime > kChaseReplanMs && IsMovingState(target.GetState()))
        unit->ClearPath();
}

void svrUnitShootCommand::GiveUp(const kaServerUnit& target) {
    RecordUnreachable(target);
    TellOwner(MessageId::NoPath);
    finished = true;
}

void svrUnitShootCommand::RecordUnreachable(const kaServerUnit& target) {
    const auto id = static_cast<int32_t>(target.GetId());
    // The count starts at 0 for a new target, so three failures in a row against one target store
    // 0, 1 and 2.
    if (unit->GetUnreachableTarget() == id)
        unit->SetUnreachable(id, unit->GetUnreachableCount() + 1);
    else
        unit->SetUnreachable(id, 0);
}

// A fresh wait between half and twice the interval is drawn every tick, so that shots do not keep step.
bool svrUnitShootCommand::IsShotDue() {
    // For an interval of 1000 the spread is 1500 and the wait runs from 500 to 1999. A very short
    // interval gives a spread of 0, which must not reach the remainder.
    const auto spread = static_cast<uint32_t>(1.5f * shotInterval);
    const uint32_t wait = spread != 0 ? static_cast<uint32_t>(svrRandom::Next()) % spread +
                                            static_cast<uint32_t>(shotInterval / 2)
                                      : static_cast<uint32_t>(shotInterval);
    const uint32_t now = Now();
    if (!(wait < now - lastShotTime))
        return false;
    lastShotTime = now;
    return true;
}

void svrUnitShootCommand::SendBurst() const {
    kaNetPacket packet;
    Server().SendToAll(BuildPackUnitBurst(packet, static_cast<int32_t>(unitId)));
}

void svrUnitShootCommand::Serialize(wkIStream& stream) {
    svrUnitBaseCommand::Serialize(stream);
    // `targetId` takes two places in the stream, and both must stay for the fields after it to
    // line up.
    kaStream::SerializeEach(stream, targetId, lastShotTime, lastChaseTime, shotInterval, melee, finished,
                            range, pursue, splash, targetId, pursueFails);
    if (stream.IsReading())
        unit->SetShootTarget(static_cast<int32_t>(targetId));
}
