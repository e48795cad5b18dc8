// Keeps an OpenAL source fed from a wkPcmSource: a few short buffers queued on it, refilled as they
// are played, so that a long clip never lies decoded in memory. A looping feed starts the source over
// at its end.
#pragma once

#include "wkPcmSource.h"

#include <AL/al.h>

#include <array>
#include <deque>
#include <memory>
#include <vector>

class wkStreamFeed {
public:
    // The buffers, of kBufferSeconds each.
    static constexpr size_t kBuffers = 4;
    static constexpr double kBufferSeconds = 0.25;

    // Null when the device gives no buffers.
    static std::unique_ptr<wkStreamFeed> Create(std::unique_ptr<wkPcmSource> source, bool loop);
    ~wkStreamFeed();
    wkStreamFeed(const wkStreamFeed&) = delete;
    wkStreamFeed& operator=(const wkStreamFeed&) = delete;

    // Takes the played buffers off the source and queues them again with the samples that follow.
    void Fill(ALuint source);
    // Takes every buffer off the stopped source, moves to `seconds` and queues the samples from there.
    void Restart(ALuint source, double seconds);
    // Takes every buffer off the source, which must be stopped.
    void Empty(ALuint source);
    // Seconds from the clip's start of what the source plays now.
    double Position(ALuint source) const;
    double Length() const { return pcm->Length(); }
    // Every sample has been queued and the clip does not loop.
    bool Drained() const { return drained; }
    // Buffers on the source.
    size_t Queued() const { return starts.size(); }

private:
    wkStreamFeed(std::unique_ptr<wkPcmSource> source, bool loop, const std::array<ALuint, kBuffers>& ids);
    // Fills one buffer with the next samples and queues it; false when there are none.
    bool Queue(ALuint source, ALuint buffer);
    void Unqueue(ALuint source, ALint count);

    std::unique_ptr<wkPcmSource> pcm;
    const bool loop;
    std::array<ALuint, kBuffers> ids;
    std::vector<ALuint> spare; // buffers off the source
    std::deque<double> starts; // the clip second where each queued buffer begins, oldest first
    std::vector<int16_t> scratch;
    double readAt = 0.0; // the clip second of the next sample to read
    bool drained = false;
};
