/*
 * Alternates between chasing a target and healing it, driven by the healer's own state. Update
 * checks whether there is still something to heal and hands over to Step, which approaches, enters
 * the healing state or pulses. The destructor undoes the states and the effect however the command
 * ends.
 */
#include "Game/Server/Commands/svrUnitHealCommand.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool IsStanding(uint32_t state) {
    return state == StateIdle || state == StatePrayingIdle || state == StateMounting;
}

// Diagonal neighbours and the same cell count. Cells are compared without regard to footprints.
bool IsAdjacent(UnitCell a, UnitCell b) {
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
}

} // namespace

svrUnitHealCommand::svrUnitHealCommand(kaServerUnit& healer, uint32_t targetId, std::string abilityName,
                                       float amount, float interval)
    : svrUnitBaseCommand(healer), targetId(targetId), abilityName(std::move(abilityName)), amount(amount),
      interval(interval), healerSide(healer.GetSide()), healerPlayerId(healer.GetOwner()) {}

svrUnitHealCommand::~svrUnitHealCommand() {
    // The unit must be known to be in the game before it is touched below. Each state is reset
    // only if it is still a healing one, so a state set by something else survives.
    if (!IsUnitInGame())
        return;
    if (kaServerUnit* target = FindUnit(targetId); target && target->GetState() == StateBeingHealed)
        target->SetState(StateIdle);
    if (unit->GetState() == StateHealing)
        unit->SetState(StateIdle);
    SendEffectStop(abilityName, targetId);
}

bool svrUnitHealCommand::Start() {
    unit->ClearPath();
    if (const kaServerUnit* target = FindUnit(targetId))
        targetSide = target->GetSide();
    return true;
}

// A target that changed sides is left as it is.
bool svrUnitHealCommand::Update() {
    // Set by Approach when no way was found; Step's caller still returns false then, so the
    // command ends one Update later.
    if (done)
        return true;
    kaServerUnit* target = FindUnit(targetId);
    if (target && target->GetSide() == targetSide) {
        if (target->GetContainerId() == kaBaseUnit::kNoId &&
            target->GetHealth() < target->GetTemplate()->hitPoints) {
            Step(*target);
            return false;
        }
        // Reached by a target that is whole or inside another unit; one on another side skips this
        // line.
        target->SetState(StateIdle);
    }
    unit->StopMoving(0, false);
    return true;
}

void svrUnitHealCommand::Step(kaServerUnit& target) {
    const uint32_t state = unit->GetState();
    if (!IsAdjacent(target.GetCell(), unit->GetCell())) {
        // The target has moved off during healing. The healer drops out of the healing state
        // first, and a later Update finds it standing and approaches.
        if (state == StateHealing) {
            unit->StopMoving(1, false);
            SendEffectStop(abilityName, targetId);
        } else if (!IsStanding(state)) {
            if (IsChaseDue(target, lastPlan))
                unit->ClearPath();
        } else {
            Approach(target);
        }
        return;
    }
    if (state == StateHealing) {
        // The comparison is strict: with an interval of 1000 and a last pulse at 5000, the next
        // comes at 6001 at the earliest. lastHeal survives a chase, so moving does not restart the
        // wait.
        if (static_cast<float>(Now() - lastHeal) > interval) {
            lastHeal = Now();
            Pulse(target);
        }
    } else if (IsStanding(state) || state == StateBeingHealed) {
        // No hit points are added in this Update; pulses need the healing state to be set already.
        // This also runs again after each chase.
        unit->SetState(StateHealing);
        SendEffectStart(abilityName, targetId);
        StartAbilityTimers(abilityName);
    }
}

// The move is tried whatever the probe said; either failing means no way leads to the target.
void svrUnitHealCommand::Approach(kaServerUnit& target) {
    const bool reachable = CanReachNeighbour(target.GetCell());
    const bool moved = unit->MoveTo(target.GetCell(), true, 0, 0);
    if (!reachable || !moved) {
        TellOwner(MessageId::NoPath);
        done = true;
    }
    lastPlan = Now();
}

void svrUnitHealCommand::Pulse(kaServerUnit& target) {
    const float health = target.GetHealth();
    // Capped at the template's hit points: 95 plus 10 with a maximum of 100 gives 100, and the
    // change is sent as 95 to 100.
    const float healed = std::min(health + amount, target.GetTemplate()->hitPoints);
    SendAttributeChange(target, UnitAttribute::HitPoints, health, healed);
    target.SetHealth(healed);
}

void svrUnitHealCommand::Serialize(wkIStream& stream) {
    svrUnitBaseCommand::Serialize(stream);
    kaStream::SerializeEach(stream, targetId, abilityName, lastHeal, lastPlan, amount, interval, reservedFlag,
                            done, healerSide, healerPlayerId, reserved, targetSide);
}
