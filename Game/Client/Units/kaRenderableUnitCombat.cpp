// How an attack looks: the attack stance and the turn towards the target, the end of an attack, and
// the muzzle geometry of the shot effect. The server decides every attack and its damage.
#include "Engine/Api/wkDrawMath.h"
#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIEffectManager.h"
#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIMap.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/Units/clRandom.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Client/Units/kaUnitAngles.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"

#include <cmath>

namespace {

constexpr float kAttackFade = 0.2f;
constexpr float kStrikeFade = 0.1f;
constexpr float kPlayOnceMargin = 0.1f; // seconds
constexpr const char* kOwnerBurst = "burst_mini_owner";
// Messages of an own unit or building attacked out of sight.
constexpr uint32_t kBuildingAttackedMessage = 30;
constexpr uint32_t kUnitAttackedMessage = 31;
constexpr int32_t kAttackPing = 1;
constexpr int32_t kMeleeClips = 3;
// The shot leaves the muzzle this far in front of the shoot offset.
constexpr float kMuzzleLead = 1.0f;
// The aim point lies this fraction of the model's height up, plus up to a quarter of it at random.
constexpr float kAimHeightDivisor = 1.5f;
constexpr float kAimSpread = 0.25f;
constexpr float kTenthsPerUnit = 10.0f;

// Drops w without dividing by it, which suits rotations and translations but not a projection
// matrix.
wkPoint3 Transformed(const wkPoint3& p, const wkMatrix& m) {
    const wkPoint4 t = wkTransform(p, m);
    return {t.x, t.y, t.z};
}

} // namespace

std::string kaRenderableUnit::ChooseMeleeClip() const {
    constexpr const char* kClips[kMeleeClips] = {"attack", "attack1", "attack2"};
    // The index stays inside the array only as long as Next returns no negative number.
    const char* chosen = kClips[clRandom::Next() % kMeleeClips];
    const wkIEntity* model = GetModel();
    // The fallback "attack" is returned without a check, also when there is no model, so callers
    // look the clip up again before playing it.
    return model && model->FindAnimation(chosen) >= 0 ? chosen : "attack";
}

// A null target is allowed: the unit takes the attack stance without turning, and any earlier
// target is forgotten.
bool kaRenderableUnit::BeginAttack(kaRenderableUnit* target) {
    SetState(StateAttacking);
    if (wkIEntity* model = GetModel())
        model->Play("attack_idle", 1.0f, kAttackFade);
    if (target)
        TurnTurretTowards(target->GetEntityPosition(), false);
    SetTargetUnit(target);
    clClientHandler* session = g_main ? g_main->GetClientHandler() : nullptr;
    wkIGraphicsDevice* device = core ? core->GetGraphicsDevice() : nullptr;
    wkICamera* camera = device ? device->GetCamera() : nullptr;
    // The alert is for the player who owns the target, not the attacker, and only when the target
    // lies outside the camera's view.
    if (target && session && camera && target->GetOwner() == session->GetLocalSlot() &&
        !camera->IsPointVisible(target->GetEntityPosition())) {
        const UnitCell at = target->GetCell();
        session->ShowMessage(target->IsStatic() ? kBuildingAttackedMessage : kUnitAttackedMessage, false,
                             {at.x, at.y});
        // g_main needs no new test here, because a non-null session was obtained through it.
        WK_UI::GameUI* ui = g_main->GetGameUI();
        if (WK_UI::MainIngameWnd* hud = ui ? ui->GetMainWindow() : nullptr)
            hud->PingMap(at.x, at.y, kAttackPing);
    }
    return true;
}

// Returns the unit to idle and drops the target. A melee unit plays one more strike that leads
// into "idle", while a shooting unit goes to "idle" directly.
bool kaRenderableUnit::EndAttack() {
    SetState(StateIdle);
    if (wkIEntity* model = GetModel()) {
        if (unitTemplate->melee) {
            const std::string clip = ChooseMeleeClip();
            if (model->FindAnimation(clip) >= 0) {
                const float time =
                    model->GetAnimationLength(clip) / model->GetAnimationSpeed() - kPlayOnceMargin;
                model->PlayOnce(clip, 1.0f, kStrikeFade, kStrikeFade, time, "idle");
            }
        } else {
            model->Play("idle", 1.0f, kAttackFade);
        }
    }
    SetTargetUnit(nullptr);
    if (!unitTemplate->muzzleName.empty())
        StopEffectsByName(unitTemplate->muzzleName);
    // PlayOwnerBurst records the burst in the attacker's own list although it shows at the target,
    // so it is stopped here on this unit.
    StopEffectsByName(kOwnerBurst);
    return true;
}

// Picks the first source that applies: the muzzle bone of a unit without a rider, then the rider's
// or model's position with the turned offset, and finally the logical world position when there is
// no model at all.
void kaRenderableUnit::GetMuzzlePosition(wkPoint3& position) const {
    const wkPoint3 offset = {unitTemplate->shootOffsetX, unitTemplate->shootOffsetY,
                             unitTemplate->shootOffsetZ + kMuzzleLead};
    const wkIEntity* model = GetModel();
    if (!rider && model && muzzleBone != -1) {
        // The bone matrix carries the plain shoot offset into place, so neither kMuzzleLead nor
        // the yaw is added on this path.
        position =
            Transformed({unitTemplate->shootOffsetX, unitTemplate->shootOffsetY, unitTemplate->shootOffsetZ},
                        model->GetBoneMatrix(muzzleBone));
        return;
    }
    const wkIEntity* turning = rider ? rider : model;
    if (!turning) {
        position = GetWorldPosition();
        return;
    }
    const wkPoint3 at = turning->GetPosition();
    // The half turn reverses x and z. With a shoot offset of (0, 2, 4) the lead makes it (0, 2,
    // 5), and at yaw 0 it becomes (0, 2, -5) relative to the model.
    const wkPoint3 turned = Transformed(offset, wkMatrixRotationY(turning->GetYaw() + kaUnitAngles::kPi));
    position = {at.x + turned.x, at.y + turned.y, at.z + turned.z};
}

void kaRenderableUnit::AimAtTarget(wkPoint3& muzzle, wkPoint3& direction, wkPoint3& aim) const {
    GetMuzzlePosition(muzzle);
    aim = targetUnit ? targetUnit->GetEntityPosition() : muzzle;
    const wkIEntity* model = GetModel();
    if (model) {
        const wkBox box = model->GetBoundingBox(false);
        const float height = box.max.y - box.min.y;
        // Works in tenths so that an integer draw gives a fractional height. For a height of 9,
        // spread is 22 and the draw is 0 to 21, so aim.y rises by 6.0 to 8.1. Below a height of
        // 0.4 spread is 0, and the test on the next line avoids a modulo by zero.
        const int32_t spread = static_cast<int32_t>(height * kAimSpread * kTenthsPerUnit);
        const int32_t draw = spread > 0 ? clRandom::Next() % spread : 0;
        aim.y += height / kAimHeightDivisor + static_cast<float>(draw) / kTenthsPerUnit;
    }
    const wkPoint3 d = {aim.x - muzzle.x, aim.y - muzzle.y, aim.z - muzzle.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // When aim and muzzle coincide the direction is the zero vector, which avoids a division by
    // zero; users of the direction must accept that length.
    direction = length > 0 ? wkPoint3{d.x / length, d.y / length, d.z / length} : wkPoint3{};
}

// Keeps a live muzzle effect on the muzzle after StartMuzzleEffect has created it. It moves the
// point, direction and angle but leaves EffectTarget as it was set at the start.
void kaRenderableUnit::FollowMuzzleEffect() {
    const wkIEntity* model = GetModel();
    wkIEffectManager* effects = Effects();
    if (unitTemplate->muzzleName.empty() || !model || !effects)
        return;
    const wkIEntity& turning = rider ? *rider : *model;
    const float target = rider ? turretTargetYaw : bodyTargetYaw;
    // The exact comparison leaves the effect where it is during a turn; it follows again only once
    // the yaw equals the target yaw precisely.
    if (turning.GetYaw() != target)
        return;
    const int32_t effect = FindEffectByName(unitTemplate->muzzleName);
    if (effect == kNoEffect)
        return;
    wkPoint3 muzzle, direction, aim;
    // AimAtTarget makes a new random draw on each call, so the direction can vary slightly from
    // frame to frame even when nobody moves.
    AimAtTarget(muzzle, direction, aim);
    effects->Place(effect, EffectAtPoint, muzzle);
    effects->Place(effect, EffectDirection, direction);
    effects->Place(effect, EffectAngle, turning.GetYaw() - kaUnitAngles::kPi);
}

namespace {

constexpr const char* kTankBlast = "BlastTank";
constexpr const char* kMeleeWound = "WoundUnitMelee";
constexpr const char* kShotWound = "WoundUnitShoot";
// World units above the target's model at which a tank's blast shows.
constexpr float kBlastHeight = 10.0f;
// The shot effect heads for the aim point with its height stretched by this factor.
constexpr float kAimHeightStretch = 10.0f;
// The colour of a slot without a player.
constexpr uint32_t kWhite = 0xFFFFFFFF;

// Matches whole names, case included. The answer decides both the blast in PlayWoundEffect and the
// missing burst in PlayOwnerBurst, so a further tank template has to be listed here to get either.
bool IsTank(const std::string& name) {
    return name == "Tank_Abrams" || name == "Tank_T90";
}

} // namespace

// Shows one strike or shot at the current target. With no target left it ends the attack instead,
// so the unit does not stay in its stance.
bool kaRenderableUnit::PlayAttackEffects() {
    if (!targetUnit)
        return EndAttack();
    wkIEntity* model = GetModel();
    wkIEffectManager* effects = Effects();
    std::string strike = "attack";
    // Melee is tested first, so a melee unit starts no muzzle effect even if its template names
    // one.
    if (unitTemplate->melee)
        strike = ChooseMeleeClip();
    else if (!unitTemplate->muzzleName.empty() && effects)
        StartMuzzleEffect(*effects);
    if (model) {
        // After the strike the unit returns to its attack stance, unlike in EndAttack, and falls
        // back to "idle" for models without that clip.
        const char* follow = model->FindAnimation("attack_idle") >= 0 ? "attack_idle" : "idle";
        // Both clips must exist; otherwise the running animation is left alone and the effects
        // below still play.
        if (model->FindAnimation(strike) >= 0 && model->FindAnimation(follow) >= 0) {
            const float time =
                model->GetAnimationLength(strike) / model->GetAnimationSpeed() - kPlayOnceMargin;
            model->PlayOnce(strike, 1.0f, kStrikeFade, kStrikeFade, time, follow);
        }
    }
    if (effects) {
        PlayWoundEffect(*effects, *targetUnit);
        PlayOwnerBurst(*effects, *targetUnit);
    }
    return true;
}

void kaRenderableUnit::StartMuzzleEffect(wkIEffectManager& effects) {
    const int32_t effect = effects.Create(unitTemplate->muzzleName);
    const wkIEntity* turning = rider ? rider : GetModel();
    if (effect == kNoEffect || !turning)
        return;
    wkPoint3 muzzle, direction, aim;
    AimAtTarget(muzzle, direction, aim);
    effects.Place(effect, EffectAtPoint, muzzle);
    effects.Place(effect, EffectDirection, direction);
    effects.Place(effect, EffectAngle, turning->GetYaw() - kaUnitAngles::kPi);
    effects.Place(effect, EffectTarget, wkPoint3{aim.x, kAimHeightStretch * aim.y, aim.z});
    // The former effect has to go before the new handle is added under the same name; in the
    // reverse order this call would reset the new effect too. A failed Create returns earlier and
    // leaves the former one running.
    StopEffectsByName(unitTemplate->muzzleName);
    AddEffectHandle(effect, unitTemplate->muzzleName);
    effects.Start(effect);
}

// A tank shows its blast on any kind of target. Other attackers wound only targets that are
// neither vehicles nor static.
void kaRenderableUnit::PlayWoundEffect(wkIEffectManager& effects, kaRenderableUnit& target) {
    const bool blast = vehicle && IsTank(unitTemplate->name);
    const char* wound = nullptr;
    if (blast)
        wound = kTankBlast;
    else if (!target.IsVehicle() && !target.IsStatic())
        wound = unitTemplate->melee ? kMeleeWound : kShotWound;
    // Keeps a target hit by several attackers from collecting copies of one wound. The count
    // includes finished effects until they are pruned. Blasts are never recorded on the target, so
    // each shot can show its own.
    if (!wound || target.CountEffectsByName(wound) != 0)
        return;
    const int32_t effect = effects.Create(wound);
    if (effect == kNoEffect)
        return;
    if (blast) {
        const wkPoint3 at = target.GetEntityPosition();
        effects.Place(effect, EffectAtPoint, wkPoint3{at.x, at.y + kBlastHeight, at.z});
    } else {
        effects.Place(effect, EffectOnEntity, target.GetModel());
        clClientHandler* session = g_main ? g_main->GetClientHandler() : nullptr;
        const uint32_t colour = session ? session->GetPlayerColour(false, target.GetOwner()) : kWhite;
        effects.Place(effect, EffectColour, colour);
        // Recorded with the target, so the wound is hidden, pruned and stopped together with the
        // unit that bears it.
        target.AddEffectHandle(effect, wound);
    }
    effects.Start(effect);
}

void kaRenderableUnit::PlayOwnerBurst(wkIEffectManager& effects, const kaRenderableUnit& target) {
    if (IsTank(unitTemplate->name) || unitTemplate->name == "Turret" || target.IsStatic())
        return;
    const int32_t effect = effects.Create(kOwnerBurst);
    if (effect == kNoEffect)
        return;
    const wkPoint3 at = target.GetEntityPosition();
    // The burst lies on the terrain, not at the target's own height, so under a flying target it
    // shows on the ground. Without a map the height is 0.
    const float ground = map ? map->GetHeightAt(at.x, at.z) : 0.0f;
    effects.Place(effect, EffectAtPoint, wkPoint3{at.x, ground, at.z});
    StopEffectsByName(kOwnerBurst);
    AddEffectHandle(effect, kOwnerBurst);
    effects.Start(effect);
}
