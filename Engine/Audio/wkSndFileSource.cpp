/*
 * Wraps a libsndfile handle as a sample source that decodes only what each Read asks for. Open
 * validates the header and copies its figures, so the channel count, rate and length are answered
 * without touching the file again. Read and Seek share the handle's one read position.
 */
#include "wkSndFileSource.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxChannels = 2;

} // namespace

std::unique_ptr<wkSndFileSource> wkSndFileSource::Open(const std::filesystem::path& path,
                                                       std::string& error) {
    SF_INFO info{};
    SNDFILE* opened = sf_open(path.c_str(), SFM_READ, &info);
    if (!opened) {
        error = sf_strerror(nullptr);
        if (!error.empty() && error.back() == '.')
            error.pop_back();
        return nullptr;
    }
    std::unique_ptr<wkSndFileSource> source(new wkSndFileSource());
    // The source owns the handle before the header is checked, so the early return below closes
    // the file through the destructor.
    source->file = opened;
    if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate <= 0 || info.frames <= 0) {
        error = "it has no samples or more than two channels";
        return nullptr;
    }
    source->channels = static_cast<uint32_t>(info.channels);
    source->rate = static_cast<uint32_t>(info.samplerate);
    source->frames = info.frames;
    source->seconds = static_cast<double>(info.frames) / info.samplerate;
    return source;
}

double wkSndFileSource::SecondsIn(const std::filesystem::path& path) {
    SF_INFO info{};
    SNDFILE* opened = sf_open(path.c_str(), SFM_READ, &info);
    if (!opened)
        return 0.0;
    sf_close(opened);
    return info.samplerate > 0 ? static_cast<double>(info.frames) / info.samplerate : 0.0;
}

wkSndFileSource::~wkSndFileSource() {
    if (file)
        sf_close(file);
}

// Counts frames, not samples: `out` must have room for `count` times the channel count.
uint32_t wkSndFileSource::Read(int16_t* out, uint32_t count) {
    const sf_count_t read = sf_readf_short(file, out, count);
    return read > 0 ? static_cast<uint32_t>(read) : 0;
}

bool wkSndFileSource::Seek(double at) {
    // At 44100 frames a second, 1.5 seconds is frame 66150. Times before the start go to frame 0,
    // and times past the end go to the end, where Read returns 0.
    const auto frame =
        static_cast<sf_count_t>(std::clamp(std::floor(at * rate), 0.0, static_cast<double>(frames)));
    return sf_seek(file, frame, SEEK_SET) >= 0;
}
