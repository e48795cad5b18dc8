#include "wkVideoPlayer.h"

#include "Stockpile/Log.h"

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
    return std::make_shared<wkVideoStream>(std::move(decoder), clock, OpenSound(externalSound));
}

wkOwned<wkISound> wkVideoPlayer::OpenSound(const std::string& name) {
    wkOwned<wkISound> made;
    wkISoundSystem* system = sound ? sound() : nullptr;
    if (!name.empty() && system)
        system->CreateSound(name, SoundGroupMusic, made);
    return made;
}
