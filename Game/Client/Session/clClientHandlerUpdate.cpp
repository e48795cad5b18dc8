// The session's frame: sound channels, the fade, the units, the corpses and the follow camera.
#include "Game/Client/Session/clClientHandler.h"

#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIEffectManager.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Util/kaFloatToInt.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2 * kPi;
// The follow camera turns up to this fast, and gains or loses this much speed a second (rad/s).
constexpr float kFollowTurnSpeed = kPi / 2;
// Seconds of difference before the follow camera starts turning.
constexpr float kFollowTurnDelay = 1.0f;
// Braking that reaches zero falls back to this speed, so the camera still moves on in that frame.
constexpr float kSlowestFollowTurn = 0.01f;
constexpr double kMsPerSecond = 1000.0;

// Into (-pi, pi].
float WrapAngle(float angle) {
    // One turn at most is added and one removed, so the input must lie in (-3 pi, 3 pi]. 4.0
    // becomes about -2.28, and -pi becomes pi.
    if (angle < 0)
        angle += kTwoPi;
    if (angle > kPi)
        angle -= kTwoPi;
    return angle;
}

} // namespace

float clClientHandler::FrameSeconds() {
    return g_main ? static_cast<float>(g_main->GetFrameTimer().GetDelta()) : 0.0f;
}

// Both the start of a corpse and its ageing use this clock, so their times can be compared
// directly.
uint32_t clClientHandler::GameNowMs() {
    return g_main ? kaFloatToInt<uint32_t>(g_main->GetFrameTimer().GetTotal() * kMsPerSecond) : 0;
}

// The camera comes after the units, so it looks at the place where the followed model stands in
// this frame.
void clClientHandler::Update() {
    const float dt = FrameSeconds();
    UpdateSoundChannels();
    UpdateFade();
    if (MusicPlayer)
        MusicPlayer->Update();
    UpdateUnits(dt);
    UpdateCorpses(GameNowMs());
    UpdateFollowCamera(dt);
}

void clClientHandler::UpdateSoundChannels() {
    wkOwned<wkISoundSystem> sounds;
    // Without a sound system the channels are still swept, just not updated.
    if (!Core || Core->GetSoundSystem(sounds) < 0 || !sounds)
        sounds.reset();
    // A paused game keeps its finished sounds, so that they can go on when it runs again.
    const bool running = GetGameSpeed() != 0;
    for (auto channel = SoundChannels.begin(); channel != SoundChannels.end();) {
        wkISound* sound = channel->second.get();
        if (sound && sound->IsPlaying()) {
            if (sounds)
                sounds->UpdateSound(sound);
            ++channel;
        } else if (!sound || running) {
            // erase returns the next channel, so only the other branches step forward. An entry
            // without a sound goes even while the game is paused.
            channel = SoundChannels.erase(channel);
        } else {
            ++channel;
        }
    }
}

void clClientHandler::UpdateFade() {
    if (!Fade.active || !Fade.timer)
        return;
    // The fade runs on its own timer and does not use the frame's dt.
    Fade.timer->Tick();
    Fade.elapsed += static_cast<float>(Fade.timer->GetDelta());
    if (Fade.elapsed > Fade.duration)
        Fade.active = false;
}

void clClientHandler::UpdateUnits(float dt) {
    if (!Map)
        return;
    for (auto& [id, unit] : Units)
        unit->Update(dt);
}

void clClientHandler::UpdateCorpses(uint32_t nowMs) {
    wkIGraphicsDevice* device = Core ? Core->GetGraphicsDevice() : nullptr;
    wkIEffectManager* effects = device ? device->GetEffectManager() : nullptr;
    for (uint32_t i = 0; i < Corpses.GetCount();) {
        clCorpse& corpse = Corpses[i];
        // The sum is 64 bits wide because start plus stay can pass the 32-bit limit, and a wrapped
        // value would make the corpse vanish at once. A stay of 4294967295 ms never ends.
        const uint64_t fadeStart = uint64_t{corpse.startMs} + corpse.stayMs;
        if (nowMs > fadeStart + corpse.fadeMs) {
            if (effects && corpse.model)
                effects->StopOnEntity(corpse.model.get());
            Corpses.RemoveAt(i);
            // The index stays, because after the removal this slot holds a corpse that has not
            // been looked at yet.
            continue;
        }
        if (nowMs > fadeStart && corpse.model) {
            const float t = static_cast<float>(nowMs - fadeStart);
            // With a fade of 3000 ms, 750 ms into it gives an alpha of 0.75. A fade time of 0 must
            // not be divided by.
            const float alpha = corpse.fadeMs ? 1.0f - t / static_cast<float>(corpse.fadeMs) : 0.0f;
            corpse.model->SetColour({1, 1, 1, alpha});
            corpse.model->SetProperty(kEntityBlendMode, kBlendSeeThrough);
        }
        ++i;
    }
}

void clClientHandler::UpdateFollowCamera(float dt) {
    if (FollowUnitId == kNoUnit)
        return;
    kaRenderableUnit* unit = FindUnit(static_cast<uint32_t>(FollowUnitId));
    if (!unit) {
        FollowUnitId = kNoUnit;
        return;
    }
    wkIGraphicsDevice* device = Core ? Core->GetGraphicsDevice() : nullptr;
    wkICamera* camera = device ? device->GetCamera() : nullptr;
    wkIEntity* model = unit->GetModel();
    if (!camera || !model)
        return;
    const wkPoint3 position = model->GetPosition();
    // The camera's target yaw is the model's yaw less half a turn. fmod keeps the sign, so a
    // negative result is lifted into [0, 2 pi): a yaw of 1.0 gives -2.14 and then 4.14.
    float wanted = std::fmod(model->GetYaw() - kPi, kTwoPi);
    if (wanted < 0)
        wanted += kTwoPi;
    wkAngles angles = camera->GetAngles();
    const float current = WrapAngle(angles.yaw);
    if (wanted == current) {
        CameraTurnSpeed = 0;
        // The delay starts afresh only once the angles are equal, so a turn under way does not
        // wait again when the unit changes direction.
        CameraTurnDelay = 0;
    } else if (CameraTurnDelay < kFollowTurnDelay) {
        CameraTurnDelay += dt;
    } else {
        const float diff = WrapAngle(wanted - current);
        // The angle needed to stop is speed squared over twice the braking rate, which at pi/2
        // comes to speed squared over pi. At full speed that is pi/4, so braking starts about 45
        // degrees before the target.
        if (CameraTurnSpeed * CameraTurnSpeed / kPi <= std::fabs(diff)) {
            CameraTurnSpeed = std::min(CameraTurnSpeed + dt * kFollowTurnSpeed, kFollowTurnSpeed);
        } else {
            CameraTurnSpeed -= dt * kFollowTurnSpeed;
            if (CameraTurnSpeed <= 0)
                CameraTurnSpeed = kSlowestFollowTurn;
        }
        // A step that would reach or pass the target lands on it exactly. With 0.05 rad left, a
        // speed of 1.0 and a dt of 0.1, the yaw becomes `wanted` instead of swinging past it.
        angles.yaw = dt * CameraTurnSpeed < std::fabs(diff)
                         ? current + std::copysign(CameraTurnSpeed * dt, diff)
                         : wanted;
        camera->SetAngles(angles, 1);
    }
    // Runs also while the turn is waiting, so the camera keeps up with the unit's position at
    // once.
    camera->LookAt(position.x, position.z);
}
