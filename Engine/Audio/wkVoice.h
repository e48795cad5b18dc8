// One playing place of the sound system: an OpenAL source with its clip, its own level, its place in
// the world and its fade. A wkSound holds it; the sound system holds it too while it fades or plays on
// after its caller let it go.
#pragma once

#include "Engine/Api/wkGeometry.h"

#include "wkSoundBuffer.h"
#include "wkSoundTable.h"

#include <cstdint>
#include <memory>

class wkSoundSystem;

class wkVoice {
public:
    // Null when the device has no source left.
    static std::shared_ptr<wkVoice> Create(wkSoundSystem& system, std::shared_ptr<wkSoundBuffer> clip,
                                           const wkSoundEntry& entry);
    ~wkVoice();
    wkVoice(const wkVoice&) = delete;
    wkVoice& operator=(const wkVoice&) = delete;

    int32_t Play();
    void Stop();
    void Pause();
    bool IsPlaying() const;
    bool IsActive() const; // playing or paused
    bool Loops() const { return entry.loop; }
    bool Is3D() const { return entry.positional; }
    int32_t Group() const { return entry.group; }

    void SetVolume(float level) { volume = level; }
    float Volume() const { return volume; }
    void SetPlace(const wkPoint3& place) { position = place; }

    double Length() const { return clip->Length(); }
    double Position() const;
    void Seek(double seconds);

    // From `now` (seconds of the engine clock) the level falls to nothing over `seconds`.
    void FadeOut(double now, double seconds);
    bool IsFading() const { return fading; }
    // Hands level and place to the device; a fade that has run out stops the voice.
    void Apply(double now);
    // Apply, now.
    void Commit();

    // Which voice began playing first: larger is later.
    uint64_t StartOrder() const { return startOrder; }

private:
    wkVoice(wkSoundSystem& system, uint32_t source, std::shared_ptr<wkSoundBuffer> clip,
            const wkSoundEntry& entry);
    float FadeFactor(double now) const;

    wkSoundSystem& system;
    uint32_t source;
    std::shared_ptr<wkSoundBuffer> clip;
    wkSoundEntry entry;
    float volume = 1.0f;
    wkPoint3 position;
    bool fading = false;
    double fadeStart = 0.0;
    double fadeSeconds = 0.0;
    uint64_t startOrder = 0;
};
