/*
 * Keeps one state sound of a unit going for as long as it is wanted and can be heard. The flag
 * wanted holds the intent and sound the live instance, so out of range the first stays set while
 * the second is dropped. Play picks a name, Update then moves, drops or restarts the sound, and
 * Stop ends the intent. A failure clears currentName, after which Update does nothing until a Stop
 * and a new Play.
 */
#include "Game/Client/Units/UnitStateSound.h"

#include "Engine/Api/wkICore.h"
#include "Game/Client/Units/clRandom.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"

namespace {

constexpr float kHearingRange = 1000.0f; // world units
constexpr uint32_t kFadeOutMs = 1000;

} // namespace

UnitStateSound::UnitStateSound(kaRenderableUnit* unit, uint32_t first) : unit(unit) {
    wkICore* core = unit ? unit->GetCore() : nullptr;
    if (!core || !unit->GetTemplate() || core->GetSoundSystem(soundSystem) < 0 || !soundSystem)
        return;
    const auto& sounds = unit->GetTemplate()->sounds;
    for (uint32_t i = first; i < first + kaUnitTemplate::kSoundsPerRun && i < sounds.size(); ++i) {
        if (!sounds[i].empty())
            names.push_back(sounds[i]);
    }
}

bool UnitStateSound::InRange(const wkPoint3& at) const {
    return soundSystem->GetListenerDistance(at) <= kHearingRange;
}

void UnitStateSound::Play() {
    if (sound || wanted || names.empty())
        return;
    // With three names, a draw of 10 picks index 1.
    const size_t pick = static_cast<size_t>(clRandom::Next()) % names.size();
    wanted = true;
    currentName = names[pick];
    if (Start(currentName) < 0)
        currentName.clear();
}

int32_t UnitStateSound::Start(const std::string& name) {
    if (!soundSystem || !unit)
        return SoundBadArgument;
    sound.reset();
    const wkPoint3 at = unit->GetEntityPosition();
    // Being out of range is no error: Play then keeps the name, and Update can start it later.
    if (!InRange(at))
        return SoundOk;
    const int32_t created = soundSystem->CreateSound(name, SoundGroupEffects, sound);
    if (created < 0 || !sound)
        return created < 0 ? created : SoundNotFound;
    if (sound->Is3D())
        sound->SetWorldPosition(at);
    const int32_t played = sound->Play();
    if (played < 0)
        sound.reset();
    return played < 0 ? played : SoundOk;
}

void UnitStateSound::Stop() {
    if (!wanted)
        return;
    wanted = false;
    if (sound && soundSystem)
        soundSystem->FadeOutSound(sound.get(), kFadeOutMs);
    sound.reset();
}

void UnitStateSound::Update() {
    if (!wanted || !soundSystem || !unit || currentName.empty())
        return;
    const wkPoint3 at = unit->GetEntityPosition();
    if (!InRange(at)) {
        Stop();
        // Stop has cleared the intent, so it is set again; the name is kept and the same sound
        // comes back.
        wanted = true;
        return;
    }
    if (!sound) {
        if (Start(currentName) < 0)
            currentName.clear();
        return;
    }
    // Only a failed Commit gives the name up; a failed SetWorldPosition falls through to the
    // normal update.
    if (sound->Is3D() && sound->IsPlaying() && sound->SetWorldPosition(at) >= 0 && sound->Commit() < 0) {
        currentName.clear();
        sound.reset();
        return;
    }
    soundSystem->UpdateSound(sound.get());
}
