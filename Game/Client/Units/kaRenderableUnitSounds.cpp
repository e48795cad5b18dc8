// The unit's voices and its looped state sounds.
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkISoundSystem.h"
#include "Game/Client/Units/UnitStateSound.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Client/Units/kaUnitAngles.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"

#include <cmath>

namespace {

constexpr float kVoiceVolume = 0.7f;
// Radians by which the turret must lag both its target and the body before its rotation is heard.
constexpr float kTurretSoundAngle = 0.15f;
constexpr float kSameTargetAngle = 0.01f;

// Running plays the footsteps of walking.
uint32_t SoundKeyOf(uint32_t state) {
    return state == StateRunning ? StateSoundWalk : state;
}

} // namespace

// SoundOk does not prove that the sound was started: it also comes back when the channel is still
// taken, or when the unit has no model or core. A channel becomes free once UpdateVoices finds its
// sound no longer playing, releases it and nulls the pointer.
int32_t kaRenderableUnit::PlaySound(const std::string& name, bool effectChannel) {
    wkISound*& channel = effectChannel ? effectSound : voiceSound;
    const wkIEntity* model = GetModel();
    // A new voice never cuts into one that still sounds.
    if (channel || !model || !core)
        return SoundOk;
    wkOwned<wkISoundSystem> sounds;
    if (core->GetSoundSystem(sounds) < 0 || !sounds)
        return SoundNoDevice;
    wkOwned<wkISound> sound;
    const int32_t created =
        sounds->CreateSound(name, effectChannel ? SoundGroupEffects : SoundGroupUnits, sound);
    if (created < 0 || !sound)
        return created < 0 ? created : SoundNotFound;
    if (sound->Is3D()) {
        const int32_t placed = sound->SetWorldPosition(model->GetPosition());
        if (placed < 0)
            return placed;
    }
    const int32_t played = sound->Play();
    if (played < 0)
        return played;
    if (!effectChannel)
        sound->SetVolume(kVoiceVolume);
    // The channel takes over the reference only after Play succeeded. On the earlier returns
    // wkOwned still holds the sound and the channel stays null, so the next call can try again.
    channel = sound.release();
    return SoundOk;
}

void kaRenderableUnit::CreateSounds() {
    struct Run {
        UnitSound run;
        uint32_t key;
    };
    constexpr Run kRuns[] = {
        {UnitSound::Step, StateSoundWalk},
        {UnitSound::TurretRotate, StateSoundTurret},
        {UnitSound::Idle, StateSoundIdle},
    };
    for (const Run& run : kRuns) {
        if (unitTemplate->GetSound(run.run).empty())
            continue;
        stateSounds[run.key] = std::make_unique<UnitStateSound>(this, static_cast<uint32_t>(run.run));
        // UpdateSounds starts a state's loop only when the state changes, so the idle loop gets
        // its first start here.
        if (run.key == StateSoundIdle)
            stateSounds[run.key]->Play();
    }
}

// Null when the unit's template names no sound for the key, since CreateSounds skips those;
// callers must check.
UnitStateSound* kaRenderableUnit::FindStateSound(uint32_t key) const {
    const auto found = stateSounds.find(key);
    return found == stateSounds.end() ? nullptr : found->second.get();
}

void kaRenderableUnit::UpdateSounds() {
    if (soundState != state) {
        // Leaving idle stops nothing here, unlike leaving the other states.
        if (soundState != StateIdle) {
            if (UnitStateSound* old = FindStateSound(SoundKeyOf(soundState)))
                old->Stop();
        }
        if (UnitStateSound* now = FindStateSound(SoundKeyOf(state)))
            now->Play();
        soundState = state;
    }
    for (auto& [key, sound] : stateSounds)
        sound->Update();
    const wkIEntity* model = GetModel();
    UnitStateSound* turret = FindStateSound(StateSoundTurret);
    if (!rider || !model || !turret)
        return;
    const float yaw = kaUnitAngles::Reduce(rider->GetYaw());
    // With the turret at 1.0, its target at 1.5, the body at 1.3 and the body's target at 1.2, the
    // differences are 0.5, 0.3 and 0.3, so it sounds. After TurnModelTo both targets are equal,
    // the last difference is 0 and the turret stays silent. Play or Stop is called on every
    // update, not just on a change.
    const bool turning = std::fabs(turretTargetYaw - yaw) > kTurretSoundAngle &&
                         std::fabs(model->GetYaw() - yaw) > kTurretSoundAngle &&
                         std::fabs(bodyTargetYaw - turretTargetYaw) > kSameTargetAngle;
    if (turning)
        turret->Play();
    else
        turret->Stop();
}
