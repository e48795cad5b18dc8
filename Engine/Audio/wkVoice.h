// One playing place of the sound system: an OpenAL source with its clip, or with a feed that streams a
// long one, its own level, its place in the world and its fade. A wkSound holds it; the sound system
// holds it too while it fades or plays on after its caller let it go.
#pragma once

#include "Engine/Api/wkGeometry.h"

#include "wkSoundBuffer.h"
#include "wkSoundTable.h"
#include "wkStreamFeed.h"

#include <cstdint>
#include <memory>
#include <optional>

class wkSoundSystem;

class wkVoice {
public:
    // Null when the device has no source left.
    static std::shared_ptr<wkVoice> Create(wkSoundSystem& system, std::shared_ptr<wkSoundBuffer> clip,
                                           const wkSoundEntry& entry);
    static std::shared_ptr<wkVoice> Create(wkSoundSystem& system, std::unique_ptr<wkStreamFeed> feed,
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

    double Length() const { return feed ? feed->Length() : clip->Length(); }
    double Position() const;
    void Seek(double seconds);

    // From `now` (seconds of the engine clock) the level falls to nothing over `seconds`.
    void FadeOut(double now, double seconds);
    bool IsFading() const { return fading; }
    // Hands level and place to the device, and a stream its next samples; a fade that has run out stops
    // the voice.
    void Apply(double now);
    // Apply, now.
    void Commit();

    // Which voice began playing first: larger is later.
    uint64_t StartOrder() const { return startOrder; }

private:
    wkVoice(wkSoundSystem& system, uint32_t source, std::shared_ptr<wkSoundBuffer> clip,
            std::unique_ptr<wkStreamFeed> feed, const wkSoundEntry& entry);
    static std::optional<uint32_t> NewSource();
    float FadeFactor(double now) const;
    int32_t SourceState() const;
    // Keeps a stream going: refills it, and plays on after a stall.
    void Feed();

    wkSoundSystem& system;
    uint32_t source;
    std::shared_ptr<wkSoundBuffer> clip; // or
    std::unique_ptr<wkStreamFeed> feed;
    bool streaming = false; // a feed that was told to play and has not ended
    wkSoundEntry entry;
    float volume = 1.0f;
    wkPoint3 position;
    bool fading = false;
    double fadeStart = 0.0;
    double fadeSeconds = 0.0;
    uint64_t startOrder = 0;
};
