/*
 * Streams PCM samples through a fixed set of OpenAL buffers, each of which is either in `spare` or
 * queued on the source. Fill moves played buffers back to `spare` and queues them again with new
 * samples; Restart does the same from a chosen second. `starts` runs parallel to the source's
 * queue, which is how Position knows the clip time.
 */
#include "wkStreamFeed.h"

#include <algorithm>
#include <cmath>

std::unique_ptr<wkStreamFeed> wkStreamFeed::Create(std::unique_ptr<wkPcmSource> source, bool loop) {
    if (!source || source->Rate() == 0 || source->Channels() < 1 || source->Channels() > 2)
        return nullptr;
    std::array<ALuint, kBuffers> ids{};
    // Clears an older error, so that the check below judges this call alone.
    alGetError();
    alGenBuffers(static_cast<ALsizei>(kBuffers), ids.data());
    if (alGetError() != AL_NO_ERROR)
        return nullptr;
    return std::unique_ptr<wkStreamFeed>(new wkStreamFeed(std::move(source), loop, ids));
}

wkStreamFeed::wkStreamFeed(std::unique_ptr<wkPcmSource> source, bool loop,
                           const std::array<ALuint, kBuffers>& ids)
    : pcm(std::move(source)), loop(loop), ids(ids), spare(ids.begin(), ids.end()) {
    // At 44100 Hz this is 11025 frames, or 22050 samples in stereo.
    const auto frames = static_cast<size_t>(std::ceil(pcm->Rate() * kBufferSeconds));
    scratch.resize(frames * pcm->Channels());
}

wkStreamFeed::~wkStreamFeed() {
    // The voice has taken its buffers off the source before it ends.
    alDeleteBuffers(static_cast<ALsizei>(kBuffers), ids.data());
}

bool wkStreamFeed::Queue(ALuint source, ALuint buffer) {
    const uint32_t channels = pcm->Channels();
    const auto want = static_cast<uint32_t>(scratch.size() / channels);
    uint32_t got = 0;
    const double start = readAt;
    // A source may give fewer samples than asked, and a short loop may have to start over several
    // times to fill one buffer.
    while (got < want && !drained) {
        const uint32_t read = pcm->Read(scratch.data() + static_cast<size_t>(got) * channels, want - got);
        got += read;
        readAt += static_cast<double>(read) / pcm->Rate();
        if (read == 0) {
            // The clip's end: a loop starts over, anything else has given all it has.
            if (!loop || !pcm->Seek(0.0) || readAt == 0.0)
                drained = true;
            readAt = 0.0;
        }
    }
    if (got == 0)
        return false;
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, scratch.data(),
                 static_cast<ALsizei>(static_cast<size_t>(got) * channels * sizeof(int16_t)),
                 static_cast<ALsizei>(pcm->Rate()));
    alSourceQueueBuffers(source, 1, &buffer);
    starts.push_back(start);
    return true;
}

void wkStreamFeed::Unqueue(ALuint source, ALint count) {
    for (ALint i = 0; i < count && !starts.empty(); ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        spare.push_back(buffer);
        starts.pop_front();
    }
}

void wkStreamFeed::Fill(ALuint source) {
    ALint played = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &played);
    Unqueue(source, played);
    // The buffer leaves `spare` after it was queued, so one that got no samples stays there.
    while (!spare.empty() && Queue(source, spare.back()))
        spare.pop_back();
}

void wkStreamFeed::Empty(ALuint source) {
    alSourceStop(source);
    // Once the source is stopped all its buffers count as played and can be taken off.
    Unqueue(source, static_cast<ALint>(starts.size()));
    alSourcei(source, AL_BUFFER, 0);
}

void wkStreamFeed::Restart(ALuint source, double seconds) {
    Empty(source);
    const double at = std::clamp(seconds, 0.0, pcm->Length());
    drained = !pcm->Seek(at);
    readAt = at;
    Fill(source);
}

double wkStreamFeed::Position(ALuint source) const {
    if (starts.empty())
        return 0.0;
    ALfloat offset = 0.0f;
    alGetSourcef(source, AL_SEC_OFFSET, &offset);
    // The offset counts from the oldest buffer still queued; a loop may have begun again since.
    const double at = starts.front() + offset;
    return Length() > 0.0 ? std::fmod(at, Length()) : at;
}
