/*
 * Decodes a whole sound file into memory, mixes it down if asked, and uploads it to an OpenAL
 * buffer. The decoded samples are dropped once uploaded; the object keeps only the buffer's id and
 * the length. An OpenAL context must be current for loading and for destruction.
 */
#include "wkSoundBuffer.h"

#include <AL/al.h>
#include <sndfile.h>

#include <vector>

namespace {

// Longer clips are refused rather than read into memory: ten minutes of stereo at 48 kHz.
constexpr sf_count_t kMaxFrames = sf_count_t{48000} * 600;
constexpr int kMaxChannels = 2;

struct SndFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

// Averages each left and right pair. The sum is taken in 32 bits because it can exceed 16: 30000
// and 20000 add up to 50000, and the stored average is 25000.
std::vector<int16_t> MixDown(const std::vector<int16_t>& stereo) {
    std::vector<int16_t> mono(stereo.size() / 2);
    for (size_t frame = 0; frame < mono.size(); ++frame)
        mono[frame] = static_cast<int16_t>((int32_t{stereo[2 * frame]} + stereo[2 * frame + 1]) / 2);
    return mono;
}

} // namespace

std::shared_ptr<wkSoundBuffer> wkSoundBuffer::Load(const std::filesystem::path& file, bool mono,
                                                   std::string& error) {
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> sound(sf_open(file.c_str(), SFM_READ, &info));
    if (!sound) {
        error = sf_strerror(nullptr);
        if (!error.empty() && error.back() == '.')
            error.pop_back();
        return nullptr;
    }
    // The frame limit also bounds the sizes below: 28.8 million stereo frames are 115.2 million
    // bytes, which fits ALsizei.
    if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate <= 0 || info.frames <= 0 ||
        info.frames > kMaxFrames) {
        error = "it has no samples, more than two channels or more than ten minutes of them";
        return nullptr;
    }
    std::vector<int16_t> samples(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t read = sf_readf_short(sound.get(), samples.data(), info.frames);
    if (read != info.frames) {
        error = "it is cut short";
        return nullptr;
    }
    int channels = info.channels;
    if (mono && channels == kMaxChannels) {
        samples = MixDown(samples);
        channels = 1;
    }
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), info.samplerate);
    // One check covers both creating and filling the buffer. If creation failed, the id is still
    // 0, which alDeleteBuffers ignores.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        error = "the audio device refuses its samples";
        return nullptr;
    }
    const double seconds = static_cast<double>(info.frames) / info.samplerate;
    return std::shared_ptr<wkSoundBuffer>(new wkSoundBuffer(id, seconds));
}

wkSoundBuffer::~wkSoundBuffer() {
    alDeleteBuffers(1, &id);
}
