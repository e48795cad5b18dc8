// The kinds that change unit states, target links and the look of the user.
#include "Game/Client/Abilities/wkClientUnitAbilityKinds.h"

#include "Engine/Api/wkIEntity.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/Units/kaRenderableUnit.h"

namespace {

// The states that the hooks only ever clear: the target has them from its own packets.
constexpr uint32_t kStateBeingRecruited = 9;
constexpr uint32_t kStateBeingHealed = 13;
// Shown to the player whose unit an enemy starts to recruit.
constexpr uint32_t kMessageUnitBeingRecruited = 14;
constexpr uint8_t kNeutral = 0;
// Emergency's clips run at this fraction of the speed factor.
constexpr float kEmergencyClipScale = 1.5f;

constexpr wkTint kSeeThrough{1, 1, 1, 0.5f};
// Not quite 1: the look of a unit that has been camouflaged.
constexpr wkTint kUncovered{1, 1, 1, 1.01f};

// Null while the client has no g_main, or when g_main gives no handler, so each hook tests the
// result before using it.
clClientHandler* Session() {
    return g_main ? g_main->GetClientHandler() : nullptr;
}

// Compares owner slots, not sides: an ally's unit is not local. Without a session no unit counts
// as local.
bool IsLocal(const kaRenderableUnit& unit) {
    const clClientHandler* session = Session();
    return session && unit.GetOwner() == session->GetLocalSlot();
}

// Moves on only from the state the ability itself accounts for. A late stop for a unit that has
// gone on to another state leaves that newer state alone.
void SetState(kaRenderableUnit& unit, uint32_t from, uint32_t to) {
    if (unit.GetState() == from)
        unit.SetState(to);
}

} // namespace

bool wkClientUnitAbilityRecruit::FindManualTarget(kaRenderableUnit& unit, uint32_t& targetId) {
    return FindFilteredId(unit, targetId);
}

// As with recruiting, true does not promise a target: when no unit fits, targetId keeps the value
// the caller put in, so the caller must set it beforehand.
bool wkClientUnitAbilityAffliction::FindManualTarget(kaRenderableUnit& unit, uint32_t& targetId) {
    return FindFilteredId(unit, targetId);
}

// Also reached from state packets and from a start while already active, through the kind's
// OnSyncAndActiveStart. A start without a target changes nothing and answers false.
bool wkClientUnitAbilityRecruit::OnStart(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell) {
    if (!target)
        return false;
    unit.SetState(StateRecruiting);
    unit.SetTargetUnit(target);
    // The link is made in both directions, and OnStop has to undo both. The target's own state is
    // not set here.
    target->SetTargetUnit(&unit);
    target->ClearPath();
    clClientHandler* session = Session();
    // Only the player who owns the target is told, and only when the target is neither neutral nor
    // on the recruiter's side. The message carries the target's cell.
    if (session && target->GetSide() != kNeutral && target->GetSide() != unit.GetSide() && IsLocal(*target)) {
        const UnitCell at = target->GetCell();
        session->ShowMessage(kMessageUnitBeingRecruited, false, {at.x, at.y});
    }
    return true;
}

// The target may be gone by the time of the stop, so the user is freed first and without
// condition. The target's half of the link is cleared only when there is one.
bool wkClientUnitAbilityRecruit::OnStop(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell) {
    SetState(unit, StateRecruiting, StateIdle);
    unit.SetTargetUnit(nullptr);
    if (target) {
        target->SetTargetUnit(nullptr);
        SetState(*target, kStateBeingRecruited, StateIdle);
    }
    return true;
}

// Unlike recruiting, only the healer gets a link; the target's own target is left as it is.
bool wkClientUnitAbilityHeal::OnStart(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell) {
    if (!target)
        return false;
    unit.SetState(StateHealing);
    unit.SetTargetUnit(target);
    // Only a target that is idle or praying is halted, so one that is busy with something else
    // carries on. The first test keeps a unit that heals itself from being halted by its own
    // ability.
    if (target != &unit && (target->GetState() == StateIdle || target->GetState() == StatePraying))
        target->Halt();
    return true;
}

bool wkClientUnitAbilityHeal::OnStop(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell) {
    SetState(unit, StateHealing, StateIdle);
    unit.SetTargetUnit(nullptr);
    if (target)
        SetState(*target, kStateBeingHealed, StateIdle);
    return true;
}

// The flag is set before the model is looked up, so a unit without a model still counts as
// camouflaged.
bool wkClientUnitAbilityCamouflage::OnStart(kaRenderableUnit& unit, kaRenderableUnit*, UnitCell) {
    unit.SetCamouflaged(true);
    wkIEntity* model = unit.GetModel();
    if (!model)
        return true;
    if (IsLocal(unit)) {
        model->SetColour(kSeeThrough);
        model->SetProperty(kEntityBlendMode, kBlendSeeThrough);
    } else {
        model->SetProperty(kEntityHidden, 1);
    }
    return true;
}

// Undoes OnStart branch by branch: the owner's client restores colour and blend mode, the others
// only unhide. A property added to one side of OnStart needs its counterpart here.
bool wkClientUnitAbilityCamouflage::OnStop(kaRenderableUnit& unit, kaRenderableUnit*, UnitCell) {
    unit.SetCamouflaged(false);
    wkIEntity* model = unit.GetModel();
    if (!model)
        return true;
    if (IsLocal(unit)) {
        model->SetColour(kUncovered);
        model->SetProperty(kEntityBlendMode, kBlendNormal);
    } else {
        model->SetProperty(kEntityHidden, 0);
    }
    return true;
}

// Sets the camouflage flag alone; colour, blend mode and visibility of the model are not touched
// by this hook.
bool wkClientUnitAbilityPickpocket::OnStart(kaRenderableUnit& unit, kaRenderableUnit*, UnitCell) {
    unit.SetCamouflaged(true);
    return true;
}

bool wkClientUnitAbilityPickpocket::OnStop(kaRenderableUnit& unit, kaRenderableUnit*, UnitCell) {
    unit.SetCamouflaged(false);
    return true;
}

// Here unit is the user of the ability and target is one unit of the audience, so a crowd of five
// takes five such calls. Only the target is turned.
template <typename Self, uint32_t TypeId>
bool wkClientUnitAbilityAudience<Self, TypeId>::OnStartWhenActive(kaRenderableUnit& unit,
                                                                  kaRenderableUnit* target, UnitCell) {
    if (!target)
        return false;
    target->TurnTurretTowards(unit.GetEntityPosition(), false);
    return true;
}

// The hook's body is visible only in this source file, so each audience kind must be instantiated
// here with the same type id as in its class declaration. A new kind without its line fails to
// link.
template class wkClientUnitAbilityAudience<wkClientUnitAbilityCrowdWorship, 9>;
template class wkClientUnitAbilityAudience<wkClientUnitAbilityPerform, 11>;
template class wkClientUnitAbilityAudience<wkClientUnitAbilityDraft, 12>;

bool wkClientUnitAbilityEmergency::OnStart(kaRenderableUnit& unit, kaRenderableUnit*, UnitCell) {
    if (wkIEntity* model = unit.GetModel())
        model->SetAnimationSpeed(model->GetAnimationSpeed() * (unit.GetSpeedFactor() / kEmergencyClipScale));
    return true;
}

bool wkClientUnitAbilitySuperPrayer::OnStart(kaRenderableUnit& unit, kaRenderableUnit*, UnitCell) {
    unit.SetState(StateRecruiting);
    return true;
}

bool wkClientUnitAbilitySuperPrayer::OnStop(kaRenderableUnit& unit, kaRenderableUnit*, UnitCell) {
    unit.PlayIdle();
    return true;
}

bool wkClientUnitAbilitySilentAttack::OnStart(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell) {
    unit.SetTargetUnit(target);
    unit.SetState(StateUsingAbility);
    return true;
}

// The cell is a signal, not a place: (1, 0) ends the silent attack in the session, while (0, 0)
// and (1, 1) do not. The link is cleared and the idle clip played in every case.
bool wkClientUnitAbilitySilentAttack::OnStop(kaRenderableUnit& unit, kaRenderableUnit*, UnitCell cell) {
    if (cell.x != 0 && cell.y == 0)
        if (clClientHandler* session = Session())
            session->EndSilentAttack(unit);
    unit.SetTargetUnit(nullptr);
    unit.PlayIdle();
    return true;
}

// Only an idle unit starts to pray. A state packet that finds the unit in some other state leaves
// that state as it is.
bool wkClientUnitAbilityPraySwear::OnStart(kaRenderableUnit& unit, kaRenderableUnit*, UnitCell) {
    SetState(unit, StateIdle, StatePraying);
    return true;
}

// If something else has replaced the praying state by now, its animation is not interrupted.
bool wkClientUnitAbilityPraySwear::OnStop(kaRenderableUnit& unit, kaRenderableUnit*, UnitCell) {
    if (unit.GetState() == StatePraying)
        unit.PlayIdle();
    return true;
}
