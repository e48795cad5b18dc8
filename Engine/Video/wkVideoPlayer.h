// The video player behind wkIVideoPlayer: finds video files under Data/ and opens streams on them. A
// video opened without an external sound plays its own audio track, when it has one.
#pragma once

#include "Engine/Api/wkITimer.h"
#include "Engine/Api/wkIVideoPlayer.h"
#include "Engine/Audio/wkSoundSystem.h"
#include "Engine/Files/wkPathResolver.h"

#include <functional>

class wkVideoPlayer final : public wkIVideoPlayer {
public:
    // Gives the sound system for external sounds, or null while there is none.
    using SoundSource = std::function<wkSoundSystem*()>;

    // The resolver and the clock must outlive the player and its streams.
    wkVideoPlayer(const wkPathResolver& data, const wkITimer& clock, SoundSource sound)
        : data(data), clock(clock), sound(std::move(sound)) {}

    std::shared_ptr<wkIVideoStream> Open(const std::string& video, const std::string& externalSound) override;

private:
    wkOwned<wkISound> OpenSound(const std::string& name);
    wkOwned<wkISound> OpenTrack(const std::filesystem::path& video);

    const wkPathResolver& data;
    const wkITimer& clock;
    SoundSource sound;
};
