// The frame update of the client unit. The logical cell moves as the server's does, one step ahead of
// the model: an interpolation point slides from the previous cell to the new one at the unit's speed,
// the model chases the point at up to 1.5 times its chase speed, the body and the turret turn at their
// limited rates, aircraft climb and land, and the animations follow the unit's state.
#include "Game/Client/Units/kaRenderableUnit.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIMap.h"
#include "Engine/Api/wkISoundSystem.h"
#include "Game/Client/Units/clRandom.h"
#include "Game/Client/Units/kaUnitAngles.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Util/kaFloatToInt.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kAnimationFade = 0.2f; // seconds
constexpr float kRandomIdleFade = 0.1f;
// A clip played once ends this many seconds before its length, so that the follow-up fades in.
constexpr float kPlayOnceMargin = 0.1f;
// The random idle comes again after 10 to 60 seconds.
constexpr float kRandomIdleBase = 10.0f;
constexpr int32_t kRandomIdleDraws = 51;
// The model chases the point at up to this multiple of its chase speed.
constexpr float kChaseCatchUp = 1.5f;
// An aircraft climbs or sinks by its whole flying height in this many seconds.
constexpr float kFlightSeconds = 3.0f;
// World units that a landed aircraft keeps above the ground under its centre.
constexpr float kLandedClearance = 2.0f;

} // namespace

void kaRenderableUnit::Update(float dt) {
    wkIEntity* model = GetModel();
    if (!model)
        return;
    UpdateVoices();
    if (!isStatic) {
        UpdateAnimationState(dt);
        if (modelMoving)
            MoveModel(*model, dt);
        TurnBody(*model, dt);
        TurnTurret(dt);
        if (airborne)
            UpdateFlyingHeight(*model, dt);
    }
    UpdateProgress(dt);
    TickAbilities(dt);
    TryAutoAbilities(dt);
    UpdateSounds();
    kaBaseUnit::Update(dt);
}

void kaRenderableUnit::UpdateVoices() {
    wkOwned<wkISoundSystem> sounds;
    if (core)
        core->GetSoundSystem(sounds);
    for (wkISound** sound : {&voiceSound, &effectSound}) {
        if (!*sound)
            continue;
        if ((*sound)->IsPlaying()) {
            if (sounds)
                sounds->UpdateSound(*sound);
        } else {
            (*sound)->Release();
            *sound = nullptr;
        }
    }
}

void kaRenderableUnit::UpdateAnimationState(float dt) {
    if (state == StateUsingAbility) {
        if (abilityAnimTime > 0)
            abilityAnimTime -= dt;
        else
            SetState(StateIdle);
    }
    if (!vehicle && state == StateIdle && animIds[StateRandomIdle] >= 0) {
        randomIdleTimer -= dt;
        if (randomIdleTimer <= 0) {
            PlayOnceThenIdle("random", kRandomIdleFade);
            randomIdleTimer = kRandomIdleBase + static_cast<float>(clRandom::Next() % kRandomIdleDraws);
        }
    } else if (targetUnit) {
        FaceTarget();
    } else if (state == StateAttacking) {
        EndAttack();
    }
}

void kaRenderableUnit::FaceTarget() {
    FollowMuzzleEffect();
    const wkPoint3 at = targetUnit->GetEntityPosition();
    if (state == StateAttacking || state == StateHealing || state == StateUsingAbility) {
        TurnTurretTowards(at, false);
    } else if (state == StateRecruiting) {
        TurnTurretTowards(at, false);
        if (targetUnit->GetTargetUnit() == this)
            targetUnit->TurnTurretTowards(GetEntityPosition(), false);
    }
}

void kaRenderableUnit::MoveModel(wkIEntity& model, float dt) {
    const UnitCell at = cell;
    if (state == StateWalking || state == StateRunning) {
        const float sx = stepVelocity[0] * speed * dt;
        const float sz = stepVelocity[1] * speed * dt;
        if (stepDistanceLeft < std::sqrt(sx * sx + sz * sz)) {
            // The step is used up: the next cell is taken now and the point waits for the next frame.
            StepAlongPath(state == StateRunning);
        } else {
            stepOffset[0] -= sx;
            stepOffset[1] -= sz;
            modelTarget = {at.x * kWorldUnitsPerCell + stepOffset[0],
                           at.y * kWorldUnitsPerCell + stepOffset[1]};
        }
    }
    const wkPoint3 p = model.GetPosition();
    const float dx = modelTarget[0] - p.x;
    const float dz = modelTarget[1] - p.z;
    const float dist = std::sqrt(dx * dx + dz * dz);
    float fx = dx, fz = dz;
    wkPoint3 next = p;
    if (dist <= modelSpeed * dt) {
        next = {modelTarget[0], p.y, modelTarget[1]};
        if (state == StateIdle)
            Arrive(model);
    } else {
        modelSpeed = std::max(modelSpeed, speed);
        const float s = std::min(kChaseCatchUp * modelSpeed * dt, dist);
        FastNormalize2D(fx, fz);
        Scale2D(fx, fz, s);
        next = {p.x + fx, p.y, p.z + fz};
    }
    if (state == StateWalking || state == StateRunning) {
        if (!slowMove) {
            fx = -fx;
            fz = -fz;
        }
        SetAngle(kaUnitAngles::Reduce(kaUnitAngles::Facing(fx, fz)));
    }
    PlaceModel(model, next);
}

void kaRenderableUnit::Arrive(wkIEntity& model) {
    modelMoving = false;
    if (IsAnimated())
        model.Play("idle", 1.0f, kAnimationFade);
    if (rider)
        rider->Play("idle", 1.0f, kAnimationFade);
}

void kaRenderableUnit::PlaceModel(wkIEntity& model, const wkPoint3& position) {
    const UnitCell inCell = {kaFloatToInt<int16_t>(std::fabs(position.x) / kWorldUnitsPerCell),
                             kaFloatToInt<int16_t>(std::fabs(position.z) / kWorldUnitsPerCell)};
    if (!(inCell == model.GetCell()))
        model.SetCell(inCell);
    model.SetLocalPosition(
        {std::fmod(position.x, kWorldUnitsPerCell), modelHeight, std::fmod(position.z, kWorldUnitsPerCell)});
    UpdateRiderPosition();
}

void kaRenderableUnit::TurnBody(wkIEntity& model, float dt) {
    const float yaw = kaUnitAngles::Reduce(model.GetYaw());
    if (yaw == bodyTargetYaw)
        return;
    // Snapping within the faster of the two rates keeps a fast turn from stepping over its target.
    const float reach = dt * std::max(unitTemplate->rotationSpeed, std::fabs(bodyTurnRate));
    model.SetYaw(std::fabs(bodyTargetYaw - yaw) <= reach ? bodyTargetYaw : yaw + dt * bodyTurnRate);
}

void kaRenderableUnit::TurnTurret(float dt) {
    if (!rider)
        return;
    const float yaw = kaUnitAngles::Reduce(rider->GetYaw());
    if (yaw == turretTargetYaw)
        return;
    const float turn = turretTurnRate * dt;
    rider->SetYaw(std::fabs(turretTargetYaw - yaw) <= std::fabs(turn) ? turretTargetYaw : yaw + turn);
}

float kaRenderableUnit::GroundUnderModel(const wkIEntity& model) const {
    if (!landed || !map)
        return 0;
    const wkPoint3 p = model.GetPosition();
    const wkBox box = model.GetBoundingBox(true);
    float ground = map->GetHeightAt(p.x, p.z) + kLandedClearance;
    for (const float x : {box.min.x, box.max.x}) {
        for (const float z : {box.min.z, box.max.z})
            ground = std::max(ground, map->GetHeightAt(x, z));
    }
    return ground;
}

void kaRenderableUnit::UpdateFlyingHeight(wkIEntity& model, float dt) {
    const wkPoint3 p = model.GetPosition();
    const float flight = unitTemplate->heightFix;
    const float climb = flight * dt / kFlightSeconds;
    if (landed) {
        if (GroundUnderModel(model) + landingOffset >= modelHeight)
            return;
        modelHeight = std::max(modelHeight - climb, landingOffset);
    } else {
        if (flight <= modelHeight)
            return;
        modelHeight = std::min(modelHeight + climb, flight);
    }
    model.SetPosition({p.x, modelHeight, p.z});
}

void kaRenderableUnit::UpdateProgress(float dt) {
    if (progressDuration <= 0)
        return;
    progressElapsed += dt;
    progressFraction = progressElapsed / progressDuration;
    if (progressElapsed >= progressDuration) {
        progressFraction = 0;
        progressDuration = 0;
    }
}

void kaRenderableUnit::StepAlongPath(bool running) {
    if (!GetModel())
        return;
    const uint32_t before = state;
    const UnitCell from = cell;
    kaBaseUnit::StepAlongPath(running);
    while (stepDistanceLeft == 0 && (state == StateWalking || state == StateRunning))
        kaBaseUnit::StepAlongPath(running);
    if (state == StateWalking || state == StateRunning)
        BeginStep(from, running);
    if (state != before || !animStarted)
        StartStateAnimation(running);
    modelMoving = true;
}

void kaRenderableUnit::BeginStep(UnitCell from, bool running) {
    // The point starts on the previous cell, which is where the step came from.
    stepOffset = {(from.x - cell.x) * kWorldUnitsPerCell, (from.y - cell.y) * kWorldUnitsPerCell};
    const float length = stepDistanceLeft > 0 ? stepDistanceLeft : 0;
    stepVelocity = length > 0 ? std::array<float, 2>{stepOffset[0] / length, stepOffset[1] / length}
                              : std::array<float, 2>{};
    modelTarget = {cell.x * kWorldUnitsPerCell + stepOffset[0], cell.y * kWorldUnitsPerCell + stepOffset[1]};
    modelSpeed = speedFactor * (running ? unitTemplate->runSpeed : unitTemplate->walkSpeed);
    UpdateRiderPosition();
}

void kaRenderableUnit::StartStateAnimation(bool running) {
    wkIEntity& model = *GetModel();
    if (IsAnimated()) {
        if (state != StateIdle)
            PlayStateLoop(model, state, kAnimationFade);
        const float walk = walkSpeed != 0 ? walkSpeed : unitTemplate->walkSpeed;
        modelSpeed = speedFactor * (running ? unitTemplate->runSpeed : walk);
    }
    if (rider)
        PlayStateLoop(*rider, state, kAnimationFade);
    animStarted = true;
}

void kaRenderableUnit::PlayOnceThenIdle(const std::string& clip, float fade) {
    wkIEntity* model = GetModel();
    if (!model)
        return;
    const float time = model->GetAnimationLength(clip) / model->GetAnimationSpeed() - kPlayOnceMargin;
    model->PlayOnce(clip, 1.0f, fade, fade, time, "idle");
}
