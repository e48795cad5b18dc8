// The sound that wkISoundSystem::CreateSound hands out: the caller's hold on one voice.
#pragma once

#include "Engine/Api/wkISound.h"

#include "wkVoice.h"

#include <memory>

// A thin handle: its operations go to the voice, and it keeps no playback state of its own. The
// voice is shared, so the sound system can hold it on after this object is gone, as it does for a
// fade-out.
class wkSound final : public wkISound {
public:
    explicit wkSound(std::shared_ptr<wkVoice> voice) : voice(std::move(voice)) {}

    int32_t Play() override { return voice->Play(); }
    int32_t Stop() override;
    int32_t Pause() override;
    bool IsPlaying() const override { return voice->IsPlaying(); }
    bool Is3D() const override { return voice->Is3D(); }
    int32_t SetVolume(float volume) override;
    float GetVolume() const override { return voice->Volume(); }
    int32_t SetWorldPosition(const wkPoint3& position) override;
    int32_t Commit() override;
    double GetLength() const override { return voice->Length(); }
    double GetPosition() const override { return voice->Position(); }
    int32_t SetPosition(double seconds) override;
    void Release() override;

    const std::shared_ptr<wkVoice>& Voice() const { return voice; }

private:
    // Private, so that outside code cannot delete a sound or put one on the stack; Release is the
    // way to end it.
    ~wkSound() override = default;

    std::shared_ptr<wkVoice> voice;
};
