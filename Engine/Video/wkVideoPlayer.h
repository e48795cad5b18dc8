// The video player behind wkIVideoPlayer: finds video files under Data/ and opens streams on them.
#pragma once

#include "Engine/Api/wkISoundSystem.h"
#include "Engine/Api/wkITimer.h"
#include "Engine/Api/wkIVideoPlayer.h"
#include "Engine/Files/wkPathResolver.h"

#include <functional>

class wkVideoPlayer final : public wkIVideoPlayer {
public:
    // Gives the sound system for external sounds, or null while there is none.
    using SoundSource = std::function<wkISoundSystem*()>;

    // The resolver and the clock must outlive the player and its streams.
    wkVideoPlayer(const wkPathResolver& data, const wkITimer& clock, SoundSource sound)
        : data(data), clock(clock), sound(std::move(sound)) {}

    std::shared_ptr<wkIVideoStream> Open(const std::string& video, const std::string& externalSound) override;

private:
    wkOwned<wkISound> OpenSound(const std::string& name);

    const wkPathResolver& data;
    const wkITimer& clock;
    SoundSource sound;
};
