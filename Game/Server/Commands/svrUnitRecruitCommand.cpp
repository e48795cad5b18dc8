/*
 * Drives a recruitment from Update, one step per tick: Approach brings the recruiter beside the
 * target and into StateRecruiting, then Pulse moves the target's spirit at each interval. When the
 * target needs no more work, Conclude may queue a new recruit command for another unit, lowers the
 * ability's value after a conversion and reports it. The destructor does the closing work however
 * the command ends, and `recruitSent` and `effectStopped` tell it which messages have already gone
 * out. Side and owners are noted at construction, so later changes can be told apart.
 */
#include "Game/Server/Commands/svrUnitRecruitCommand.h"

#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Abilities/svrUnitBaseAbility.h"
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
#include <cstdlib>

namespace {

constexpr const char* kMissingPlayerText =
    "Cannot find player data, maybe savegame file or other game data is invalid";
// Candidates for the next recruitment lie nearer than this, in the map's measure.
constexpr float kCandidateReach = 30;
// The player type whose recruits are never sent to a rally point.
constexpr uint32_t kNoRallyPlayerType = 4;

bool IsStanding(uint32_t state) {
    return state == StateIdle || state == StatePrayingIdle || state == StateMounting;
}

bool IsAdjacent(UnitCell a, UnitCell b) {
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
}

NetPoint ToPoint(UnitCell cell) {
    return {cell.x, cell.y};
}

} // namespace

svrUnitRecruitCommand::svrUnitRecruitCommand(kaServerUnit& recruiter, uint32_t targetId,
                                             std::string abilityName, float amount, float interval)
    : svrUnitBaseCommand(recruiter), targetId(targetId), abilityName(std::move(abilityName)),
      recruiterSide(recruiter.GetSide()), amount(amount), interval(interval),
      recruiterPlayerId(recruiter.GetOwner()),
      recruiterPlayer(recruiter.GetServer().FindPlayer(recruiter.GetOwner())) {
    // Noted before the first pulse, because ShouldSendToRally recognises a won target by an owner
    // that differs from this one.
    if (const kaServerUnit* target = FindUnit(targetId))
        targetOwner = target->GetOwner();
}

svrUnitRecruitCommand::~svrUnitRecruitCommand() {
    if (!IsUnitInGame())
        return;
    kaServerUnit* target = FindUnit(targetId);
    // Only a target still marked as being recruited is set idle; a state it has taken on since is
    // kept. This comes before the rally orders are queued.
    if (target && !target->IsDying()) {
        if (target->GetState() == StateBeingRecruited)
            target->SetState(StateIdle);
        if (ShouldSendToRally(*target))
            SendToRally(*target);
    }
    if (!effectStopped)
        SendEffectStop(abilityName, targetId);
    // Without the packet from Conclude, as when the command is cut short, a count of 0 is sent
    // here.
    if (!recruitSent && recruiterPlayer) {
        kaNetPacket packet;
        recruiterPlayer->Send(BuildPackUnitRecruit(packet, static_cast<int32_t>(unitId), abilityName, 0));
    }
}

bool svrUnitRecruitCommand::Start() {
    unit->ClearPath();
    return true;
}

bool svrUnitRecruitCommand::Update() {
    kaServerUnit* target = FindUnit(targetId);
    if (!target)
        return Conclude(false);
    // A target inside a container is not worked on; it goes straight to the closing steps below,
    // as does one whose template has no spirit.
    if (target->GetContainerId() == kaBaseUnit::kNoId) {
        if (target->GetTemplate()->spirit == 0) {
            TellOwner(MessageId::CannotBeRecruited, ToPoint(unit->GetCell()));
        } else if (NeedsWork(*target) && !MovesOn(*target)) {
            if (!Approach(*target))
                return false;
        }
    }
    target->SetState(StateIdle);
    return Conclude(target->GetConvertedBy() == unit->GetOwner());
}

// A target of another side always needs work. On its own side a recruiter without template spirit
// pushes to the extreme, 0 for Evil and kMaxSpirit for Good, while others stop at their own level:
// a Good recruiter at 80 works on a target at 70 but not on one at 80.
bool svrUnitRecruitCommand::NeedsWork(const kaServerUnit& target) const {
    const float own = unit->GetSpirit();
    const float their = target.GetSpirit();
    if (target.GetSide() != unit->GetSide())
        return true;
    if (unit->GetTemplate()->spirit == 0 && ((unit->GetSide() == SideEvil && their > 0) ||
                                             (unit->GetSide() == SideGood && their < kaBaseUnit::kMaxSpirit)))
        return true;
    return (recruiterSide == SideGood && own > their) || (recruiterSide == SideEvil && own < their);
}

// With more orders pending, an own target that is firm enough is left for the next candidate.
bool svrUnitRecruitCommand::MovesOn(const kaServerUnit& target) const {
    const svrUnitBaseAbility* ability = unit->GetAbility(abilityName);
    if (!ability || ability->value <= 1 || target.GetSide() != unit->GetSide())
        return false;
    // The limits are exclusive: Good moves on at 66 but not at 65, Evil at 34 but not at 35.
    if (recruiterSide == SideGood)
        return target.GetSpirit() > kGoodEnough;
    if (recruiterSide == SideEvil)
        return target.GetSpirit() < kEvilEnough;
    return true;
}

// false while the work goes on.
bool svrUnitRecruitCommand::Approach(kaServerUnit& target) {
    const UnitCell at = unit->GetCell();
    const uint32_t state = unit->GetState();
    // Being adjacent is not enough: the recruiter's own cell must also be unblocked, or it has to
    // move first.
    if (!IsAdjacent(target.GetCell(), at) || Server().GetMap()->IsCellBlocked(at.x, at.y))
        return ApproachFromAfar(target);
    if (state == StateRecruiting) {
        // `lastPulse` starts at 0, so the first pulse need not wait a full interval after the
        // recruiter takes up its work.
        if (!(static_cast<float>(Now() - lastPulse) > interval))
            return false;
        lastPulse = Now();
        return Pulse(target);
    }
    if (IsStanding(state)) {
        unit->SetState(StateRecruiting);
        SendEffectStart(abilityName, targetId);
        StartAbilityTimers(abilityName);
    }
    return false;
}

// In automatic mode a failed approach is not the end: the recruiter waits for a better moment.
bool svrUnitRecruitCommand::ApproachFromAfar(kaServerUnit& target) {
    const uint32_t state = unit->GetState();
    // The target is out of reach in the middle of the work. Stopping comes first, and the walk is
    // planned on a later tick from a standing state.
    if (state == StateRecruiting) {
        unit->StopMoving(1, false);
        return false;
    }
    if (!IsStanding(state)) {
        if (IsChaseDue(target, lastPlan))
            unit->ClearPath();
        return false;
    }
    if (failTime != 0 && Now() >= failTime + kFailPauseMs) {
        lastPlan = Now();
        return false;
    }
    const bool reachable = CanReachNeighbour(target.GetCell());
    if (reachable && unit->MoveTo(target.GetCell(), true, 0, 0)) {
        failTime = 0;
        lastPlan = Now();
        return false;
    }
    TellOwner(MessageId::NoPath, ToPoint(unit->GetCell()));
    if (!unit->HasAutoAbilities())
        return true;
    failTime = Now();
    lastPlan = Now();
    return false;
}

// One step of spirit toward the recruiter's side; true ends the recruitment.
bool svrUnitRecruitCommand::Pulse(kaServerUnit& target) {
    // Each pulse clears the target's orders, so a command found running at a later one is new. On
    // a target that is not neutral it ends the recruitment, and this test must come before the
    // clearing below.
    if (begun && target.IsCommandRunning() && target.GetSide() != SideNeutral)
        return true;
    target.ClearCommands();
    target.ClearPath();
    const float spirit = target.GetSpirit();
    float next = 0;
    if (recruiterSide == SideGood) {
        next = spirit + amount;
        // Room is needed only when this pulse would cross the threshold: with amount 5, spirit 55
        // gives 60 and is checked, 54 gives 59 and is not. A refusal leaves the spirit unchanged.
        if (target.GetSide() != SideGood && next > kGoodThreshold && !HasRoomForConvert())
            return true;
        next = std::min(next, kaBaseUnit::kMaxSpirit);
    } else {
        next = spirit - amount;
        if (target.GetSide() != SideEvil && next < kEvilThreshold && !HasRoomForConvert())
            return true;
        next = std::max(next, 0.0f);
    }
    target.SetRecruiter(recruiterPlayerId);
    if (target.GetState() != StateBeingRecruited) {
        target.SetState(StateBeingRecruited);
        SendEffectStart(abilityName, targetId);
    }
    SendAttributeChange(target, UnitAttribute::Spirit, spirit, next);
    target.ChangeSpirit(next, unit->GetOwner());
    g_scriptManager.OnUnitRecruited(static_cast<int32_t>(unitId), static_cast<int32_t>(targetId));
    begun = true;
    return false;
}

bool svrUnitRecruitCommand::HasRoomForConvert() const {
    if (!recruiterPlayer)
        return true;
    if (recruiterPlayer->GetCap() >= recruiterPlayer->GetMaxCap()) {
        TellOwner(MessageId::NoHousing);
        return false;
    }
    if (recruiterPlayer->GetFood() <= 0) {
        TellOwner(MessageId::NoFood);
        return false;
    }
    return true;
}

// The work on this target is over: with more orders pending the recruiter looks for the next one, then
// the orders left are counted down and told to the owner.
bool svrUnitRecruitCommand::Conclude(bool converted) {
    svrUnitBaseAbility* ability = unit->GetAbility(abilityName);
    if (ability) {
        // While no candidate is found, false keeps the command alive and Update can come back here
        // on the next tick. With a value of 1 or less there is no search, and the command ends at
        // once.
        if (ability->value > 1 && !FindNextCandidate())
            return false;
        // Removed only after the search, because the search skips units on the inside list and so
        // cannot pick a listed target again.
        unit->RemoveInsideUnit(targetId);
        // A conversion takes one off, so 3 becomes 2; a failed attempt leaves the count as it was.
        if (converted && ability->value > 0)
            ability->SetValue(ability->value - 1);
        if (recruiterPlayer) {
            kaNetPacket packet;
            recruiterPlayer->Send(
                BuildPackUnitRecruit(packet, static_cast<int32_t>(unitId), abilityName, ability->value));
        }
        recruitSent = true;
    }
    unit->StopMoving(0, false);
    return true;
}

// False while no candidate is found; the search is repeated every three seconds.
bool svrUnitRecruitCommand::FindNextCandidate() {
    if (Now() < lastSearch + kSearchPauseMs)
        return false;
    kaServerUnit& recruiter = *unit;
    svrServer& server = Server();
    // The map takes a unit for which the filter answers false.
    const wkUnitFilter rejects = [&recruiter, &server](wkIMapUnit&, wkIMapUnit& candidate, float distance) {
        const kaServerUnit* found = server.GetUnit(static_cast<int32_t>(candidate.GetId()));
        const bool accepted = found && found->GetSide() == SideNeutral && found->GetState() != StateRunning &&
                              distance < kCandidateReach && found->GetTemplate()->spirit > 0 &&
                              !recruiter.IsUnitInside(found->GetId());
        return !accepted;
    };
    wkIMapUnit* candidate = server.GetMap()->FindNearUnit(recruiter, rejects);
    if (!candidate) {
        lastSearch = Now();
        TellOwner(MessageId::NoRecruitCandidate, ToPoint(unit->GetCell()));
        // The recruiter stops working while it waits for a candidate; the flag keeps the
        // destructor from stopping the effect a second time.
        if (unit->GetState() == StateRecruiting) {
            unit->StopMoving(0, false);
            SendEffectStop(abilityName, targetId);
            effectStopped = true;
        }
        return false;
    }
    unit->AddInsideUnit(candidate->GetId());
    unit->QueueCommand(
        std::make_unique<svrUnitRecruitCommand>(*unit, candidate->GetId(), abilityName, amount, interval));
    return true;
}

bool svrUnitRecruitCommand::ShouldSendToRally(const kaServerUnit& target) const {
    // Either reason is enough: the target has a new owner, no running command and a living
    // recruiter, or the recruiter's own spirit has slipped past the threshold of its side, as a
    // Good recruiter at 55 is below 59.
    const bool won = target.GetOwner() != targetOwner && !target.IsCommandRunning() && unit->GetHealth() > 0;
    const bool swayed = (unit->GetSpirit() < kGoodThreshold && unit->GetSide() == SideGood) ||
                        (unit->GetSpirit() > kEvilThreshold && unit->GetSide() == SideEvil);
    const svrPlayer* owner = Server().FindPlayer(target.GetOwner());
    return (won || swayed) && !(owner && owner->GetPlayerType() == kNoRallyPlayerType);
}

// A rally unit that is gone leaves the recruit with its recruiter.
void svrUnitRecruitCommand::SendToRally(kaServerUnit& target) const {
    const uint32_t rallyId = unit->GetRallyUnitId();
    const kaServerUnit* rally = rallyId != kaBaseUnit::kNoId ? FindUnit(rallyId) : nullptr;
    // A static unit or vehicle is entered, so the recruit first walks up to it and then goes in;
    // the order of the two commands matters.
    if (rally && (rally->IsStatic() || rally->IsVehicle())) {
        target.QueueCommand(std::make_unique<svrUnitEnterToCommand>(target, rallyId, true, 1.0f));
        target.QueueCommand(std::make_unique<svrUnitEnterCommand>(
            target, rallyId, svrUnitEnterCommand::kNoTemplate, 0.0f, 0.0f));
    } else if (rally) {
        target.QueueCommand(std::make_unique<svrUnitFollowCommand>(target, rallyId));
    } else if (rallyId != kaBaseUnit::kNoId) {
        target.QueueCommand(std::make_unique<svrUnitFollowCommand>(target, unitId));
    } else {
        const UnitCell rallyCell = unit->GetRallyCell();
        if (rallyCell.x == -1 || rallyCell.y == -1)
            target.QueueCommand(std::make_unique<svrUnitFollowCommand>(target, unitId));
        else
            target.QueueCommand(std::make_unique<svrUnitWalkToCommand>(target, rallyCell, true));
    }
}

void svrUnitRecruitCommand::Serialize(wkIStream& stream) {
    svrUnitBaseCommand::Serialize(stream);
    // One list serves loading and saving, so its order is the stream's layout. The player is
    // stored by id, as a pointer has no meaning in a later session.
    kaStream::SerializeEach(stream, targetId, abilityName, recruiterPlayerId, lastPulse, lastPlan,
                            reservedFlag, recruiterSide, begun, recruitSent, effectStopped, lastSearch,
                            amount, interval, reserved, targetOwner, failTime);
    if (!stream.IsReading())
        return;
    recruiterPlayer = Server().FindPlayer(recruiterPlayerId);
    if (!recruiterPlayer) {
        stream.ReportError(kMissingPlayerText);
        throw wkStreamExceptionReport();
    }
}
