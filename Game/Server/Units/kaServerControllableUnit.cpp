/*
 * Lets a commanded unit act without orders and brings it back to a walk that was interrupted. A
 * blocked step or a failed plan leaves pending attempts in retry and a pause in waitTimer; Think
 * runs the pause down every tick and then spends one attempt in Recover, which walks on, plans
 * again or adds more attempts. The branch it takes depends on moveFailState, so that must still
 * hold the reason when the pause ends. The half-second part of Think is separate from this and
 * starts abilities or queues a shoot command.
 */
#include "Game/Server/Units/kaServerControllableUnit.h"

#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Abilities/svrUnitBaseAbility.h"
#include "Game/Server/Commands/svrUnitShootCommand.h"
#include "Game/Server/Core/svrRandom.h"
#include "Stockpile/Log.h"

#include <boost/format.hpp>

#include <algorithm>
#include <vector>

namespace {

// Seconds.
constexpr float kThinkPeriod = 0.5f;
constexpr float kWaitAfterNoPath = 2.0f;
constexpr float kWaitAfterBlock = 0.5f;
constexpr float kWaitWhileBlocked = 1.0f;
// Attempts after which a blocked unit plans a new way.
constexpr uint32_t kReplanAfter = 3;
// A medic waits 0.1 to 0.5 s between automatic uses, any other unit this long.
constexpr int32_t kMedicSteps = 5;
constexpr float kMedicStep = 0.1f;
constexpr float kAbilityPause = 2.0f;
// The armour of a unit that nothing can hurt.
constexpr float kUntouchableArmour = -1;

} // namespace

kaServerControllableUnit::kaServerControllableUnit(svrServer& server, wkICore* core,
                                                   const kaUnitTemplate* unitTemplate, uint32_t id,
                                                   wkIEntity* entity, wkIMap* map)
    : kaServerUnit(server, core, unitTemplate, id, entity, map), medic(unitTemplate->baseCat == "Medic") {}

// Does not set moveFailState itself: Recover plans again only if that reads NoPath by the time the
// wait is over.
void kaServerControllableUnit::OnPathFailed() {
    retry = kReplanAfter;
    waitTimer = kWaitAfterNoPath;
}

void kaServerControllableUnit::StepAlongPath(bool running) {
    if (pathIndex < path.GetCount() && IsPathBlocked()) {
        ++retry;
        waitTimer = kWaitAfterBlock;
        // The state is read before Halt, because it tells a walk from a run and the recovery
        // resumes in the same gait.
        moveFailState = state == StateWalking ? MoveFailState::BlockedWalking : MoveFailState::BlockedRunning;
        Halt();
        return;
    }
    kaServerUnit::StepAlongPath(running);
}

bool kaServerControllableUnit::IsPathBlocked() {
    if (kaServerUnit::IsPathBlocked())
        return true;
    if (!map)
        return false;
    // The look reaches as many steps ahead as the footprint is wide, and at least one: a width of
    // 3 checks path entries pathIndex to pathIndex + 2, while a width of 0 or less counts as 1.
    const uint32_t looked =
        std::max<uint32_t>(static_cast<uint32_t>(std::max<int16_t>(GetFootprint().x, 0)), 1);
    UnitCell at = cell;
    for (uint32_t i = pathIndex; i < path.GetCount() && i < pathIndex + looked; ++i) {
        // Path entries are directions, so each cell follows from the one before it, and the walk
        // has to start at the unit's own cell.
        at = GetNeighbourCell(at, path[i]);
        auto* other = dynamic_cast<kaServerUnit*>(map->FindUnitAt(*this, at));
        if (!other)
            continue;
        // The way counts as blocked even after the request, so the cell is tested again later.
        // This gives the test a side effect: each call by a vehicle repeats the request.
        if (vehicle && !other->IsVehicle())
            other->StepAside(this);
        return true;
    }
    return false;
}

// Once in every half second an idle unit acts on its own: a melee unit uses its abilities when its
// player lets it, a ranged one attacks an enemy in view while it is aggressive. What runs every tick is
// the recovery of a walk.
void kaServerControllableUnit::Think(float dt) {
    thinkTimer += dt;
    if (thinkTimer > kThinkPeriod) {
        // The excess over the period is dropped, not carried over: with ticks of 0.2 s a think
        // comes every 0.6 s.
        thinkTimer = 0;
        if (MayActOnItsOwn()) {
            if (unitTemplate->melee)
                UseAbilitiesOnItsOwn(dt);
            else
                AttackOnItsOwn();
        }
    }
    if (retry == 0)
        return;
    waitTimer -= dt;
    if (waitTimer > 0)
        return;
    // The attempt is taken off before Recover runs, because Recover may add new ones or set the
    // count to zero.
    --retry;
    Recover();
}

// The timer runs down only on the half-second thinks, by that tick's dt.
void kaServerControllableUnit::UseAbilitiesOnItsOwn(float dt) {
    abilityTimer -= dt;
    if (!autoAbilities || abilityTimer >= 0)
        return;
    // The pause is set before the search for targets, so a round in which no ability finds one
    // costs the same wait.
    abilityTimer =
        medic ? static_cast<float>(svrRandom::Next() % kMedicSteps + 1) * kMedicStep : kAbilityPause;
    // Runs from the last ability to the first without stopping at a success, so one round may
    // start several of them.
    for (uint32_t i = GetAbilityCount(); i-- > 0;) {
        svrUnitBaseAbility* ability = GetAbilityByIndex(i);
        kaServerUnit* target = nullptr;
        UnitCell at = kNoCell;
        if (!ability || !ability->IsReady() || !map || !ability->FindTarget(*map, *this, target, at))
            continue;
        SC_LOG(app, Debug) << boost::format("Ability Used by: %s: %d") % unitTemplate->name % (i + 1);
        ability->SetOwner(this);
        // The target has to be handed over before Start, in the form that the ability's kind asks
        // for. A kind other than the three below is not started.
        const AbilityTarget kind = ability->GetTargetKind();
        if (kind == AbilityTarget::Unit)
            ability->SetTargetUnit(target);
        else if (kind == AbilityTarget::Point)
            ability->SetTargetPoint(at);
        if (kind == AbilityTarget::None || kind == AbilityTarget::Unit || kind == AbilityTarget::Point)
            ability->Start();
    }
}

void kaServerControllableUnit::Recover() {
    switch (moveFailState) {
    case MoveFailState::BlockedWalking:
    case MoveFailState::BlockedRunning:
        RecoverFromBlock();
        break;
    case MoveFailState::NoPath:
        // This plan always asks for a run. A failure adds two attempts where Think took one, so
        // failing never uses them up and only GiveUpIfHopeless ends the tries.
        if (!MoveTo(moveTarget, true, 0, 0)) {
            retry += 2;
            waitTimer = kWaitAfterNoPath;
            GiveUpIfHopeless();
        }
        break;
    case MoveFailState::None:
        break;
    }
}

void kaServerControllableUnit::RecoverFromBlock() {
    if (pathIndex >= path.GetCount())
        return;
    const bool run = moveFailState == MoveFailState::BlockedRunning;
    if (!IsPathBlocked()) {
        // The block had halted the unit, so the path is broadcast again before the step.
        // StepAlongPath repeats the test and may halt it once more.
        BroadcastPath(run);
        StepAlongPath(run);
        return;
    }
    waitTimer = kWaitWhileBlocked;
    // A vehicle blocked once has retry 1: Think makes it 0 and this makes it 2, which is only a
    // wait; the next look goes to 1, then 3, and plans a new way. A unit on foot gets 3 at once
    // and plans on its first look.
    retry += 2;
    if (!vehicle)
        retry = kReplanAfter;
    if (retry >= kReplanAfter && !MoveTo(moveTarget, run, 0, 0))
        GiveUpIfHopeless();
}

void kaServerControllableUnit::GiveUpIfHopeless() {
    if (blockedCount < kGiveUpAfter)
        return;
    // With retry left above zero Think would go on calling Recover after the walk was stopped. The
    // command is told last, once the unit no longer moves.
    retry = 0;
    StopMoving(1, false);
    NotifyCommand(UnitCommandEvent::MovementEnded, 0);
}

// A unit of a map-scripted side keeps at a target it cannot reach, or already shoots at, rather than
// starting over.
void kaServerControllableUnit::AttackOnItsOwn() {
    if (unitTemplate->isDemon || camouflaged || !aggressive)
        return;
    kaServerUnit* enemy = FindEnemyInView();
    if (!enemy)
        return;
    const auto enemyId = static_cast<int32_t>(enemy->GetId());
    if (scriptedOwner) {
        if (enemyId == unreachableTarget && unreachableCount >= 1) {
            ClearCommands();
            return;
        }
        if (GetCurrentCommandType() == UnitCommandType::Shoot && shootTarget == enemyId)
            return;
    }
    // A scripted unit may get here in the middle of a walk, so its old orders are dropped first;
    // otherwise the attack would wait behind them.
    ClearCommands();
    QueueCommand(std::make_unique<svrUnitShootCommand>(*this, enemy->GetId(), true));
}

bool kaServerControllableUnit::MayActOnItsOwn() const {
    // A turret cannot move, so it counts as able to act when someone is inside it or a scripted
    // side owns it.
    const bool mayMove = CanMove() || (turret && (insideUnits.GetCount() > 0 || scriptedOwner));
    if (!mayMove || containerId != kNoId)
        return false;
    if (state == StateIdle && !IsCommandRunning())
        return true;
    // Walking or running units may break off for an enemy only if they are autonomous and belong
    // to a scripted side; a player's unit finishes its walk first.
    return scriptedOwner && autonomous && (state == StateWalking || state == StateRunning);
}

// The first unit found, sector by sector and in each in id order, is the one; not the nearest.
kaServerUnit* kaServerControllableUnit::FindEnemyInView() const {
    if (!map)
        return nullptr;
    const wkMapSize size = map->GetSize();
    const auto columns = static_cast<int32_t>(size.width >> 6), rows = static_cast<int32_t>(size.height >> 6);
    const int32_t ownX = cell.x / kSectorCells, ownY = cell.y / kSectorCells;
    // Distances are compared as squares, and the bound itself is out of view: with a viewRange of
    // 10, an enemy 6 and 8 cells away gives 100 and is not seen. Only the 3 x 3 sectors around the
    // unit are searched, however large viewRange is.
    const float reach = viewRange * viewRange;
    std::vector<wkIMapUnit*> found;
    for (int32_t sy = std::max(ownY - 1, 0); sy <= std::min(ownY + 1, rows - 1); ++sy) {
        for (int32_t sx = std::max(ownX - 1, 0); sx <= std::min(ownX + 1, columns - 1); ++sx) {
            map->GetSectorUnits(found, sx, sy);
            for (wkIMapUnit* candidate : found) {
                auto* other = dynamic_cast<kaServerUnit*>(candidate);
                if (!other || other == this || other->GetSide() == SideNeutral || other->GetSide() == side ||
                    other->IsCamouflaged() || other->GetTemplate()->armor == kUntouchableArmour)
                    continue;
                const float dx = static_cast<float>(other->GetCell().x - cell.x);
                const float dy = static_cast<float>(other->GetCell().y - cell.y);
                if (dx * dx + dy * dy < reach)
                    return other;
            }
        }
    }
    return nullptr;
}

// The order of the calls is the layout of the record, so moving or adding a field changes the
// format. The using line is needed because the member of the same name would otherwise hide the
// overloads for single values.
void kaServerControllableUnit::Serialize(wkIStream& stream) {
    using kaStream::Serialize;
    kaServerUnit::Serialize(stream);
    Serialize(stream, abilityTimer);
    Serialize(stream, waitTimer);
    Serialize(stream, retry);
    Serialize(stream, thinkTimer);
    Serialize(stream, medic);
}
