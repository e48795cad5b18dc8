/*
 * Finds a video by name, opens its decoder and pairs it with a sound in a new wkVideoStream. The
 * sound is either the named external one or the video's own track, and the stream is made even
 * when neither can be had.
 */
#include "wkVideoPlayer.h"

#include "Stockpile/Log.h"

#include "wkVideoAudioSource.h"
#include "wkVideoStream.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 4> kVideoExtensions = {".avi", ".mp4", ".mkv", ".webm"};

} // namespace

std::shared_ptr<wkIVideoStream> wkVideoPlayer::Open(const std::string& video,
                                                    const std::string& externalSound) {
    const auto file = data.FindAsset(video, kVideoExtensions);
    if (!file) {
        SC_LOG(app, Error) << "wkVideoPlayer: the video '" << video << "' is missing.";
        return nullptr;
    }
    std::string error;
    auto decoder = wkVideoDecoder::Open(*file, error);
    if (!decoder) {
        SC_LOG(app, Error) << "wkVideoPlayer: the video '" << video << "' cannot be played: " << error << ".";
        return nullptr;
    }
    // A named external sound replaces the video's own track; if it cannot be made, the track is
    // not tried instead.
    auto sound = externalSound.empty() ? OpenTrack(*file) : OpenSound(externalSound);
    return std::make_shared<wkVideoStream>(std::move(decoder), clock, std::move(sound));
}

wkOwned<wkISound> wkVideoPlayer::OpenTrack(const std::filesystem::path& video) {
    wkOwned<wkISound> made;
    // Asked anew at each opening, since the sound system may not exist yet; an empty function
    // counts as none.
    wkSoundSystem* system = sound ? sound() : nullptr;
    if (!system)
        return made;
    // The track opens the file a second time with its own demuxer, so reading sound and pictures
    // do not disturb each other's position.
    if (auto track = wkVideoAudioSource::Open(video))
        system->CreateStreamSound(std::move(track), SoundGroupMusic, made);
    return made;
}

wkOwned<wkISound> wkVideoPlayer::OpenSound(const std::string& name) {
    wkOwned<wkISound> made;
    wkSoundSystem* system = sound ? sound() : nullptr;
    if (!name.empty() && system)
        system->CreateSound(name, SoundGroupMusic, made);
    return made;
}
