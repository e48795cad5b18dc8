/*
 * Plays one sound on one OpenAL source, either from a whole clip or from a stream feed. Setters
 * for volume, place and fade just store values; Apply hands them to the source and also refills a
 * stream, so it has to run regularly while a stream plays. `streaming` tells a stream that ran dry
 * from one that was stopped, which the source's own state cannot do.
 */
#include "wkVoice.h"

#include "wkAlSpace.h"
#include "wkSoundSystem.h"
#include "wkSoundVolumes.h"

#include <AL/al.h>

#include <algorithm>

std::optional<uint32_t> wkVoice::NewSource() {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
        return std::nullopt;
    return source;
}

std::shared_ptr<wkVoice> wkVoice::Create(wkSoundSystem& system, std::shared_ptr<wkSoundBuffer> clip,
                                         const wkSoundEntry& entry) {
    const auto source = NewSource();
    if (!source)
        return nullptr;
    return std::shared_ptr<wkVoice>(new wkVoice(system, *source, std::move(clip), nullptr, entry));
}

std::shared_ptr<wkVoice> wkVoice::Create(wkSoundSystem& system, std::unique_ptr<wkStreamFeed> feed,
                                         const wkSoundEntry& entry) {
    const auto source = feed ? NewSource() : std::nullopt;
    if (!source)
        return nullptr;
    return std::shared_ptr<wkVoice>(new wkVoice(system, *source, nullptr, std::move(feed), entry));
}

wkVoice::wkVoice(wkSoundSystem& system, uint32_t source, std::shared_ptr<wkSoundBuffer> clip,
                 std::unique_ptr<wkStreamFeed> feed, const wkSoundEntry& entry)
    : system(system), source(source), clip(std::move(clip)), feed(std::move(feed)), entry(entry) {
    // The parameter of the same name has been moved from and is empty, hence `this->`.
    if (this->clip)
        alSourcei(source, AL_BUFFER, static_cast<ALint>(this->clip->Id()));
    // A stream loops by starting its feed over.
    alSourcei(source, AL_LOOPING, entry.loop && this->clip ? AL_TRUE : AL_FALSE);
    // A sound without a place is positioned relative to the listener and so moves along with it.
    alSourcei(source, AL_SOURCE_RELATIVE, entry.positional ? AL_FALSE : AL_TRUE);
    alSourcef(source, AL_REFERENCE_DISTANCE, wkAlSpace::kReferenceDistance);
    alSourcef(source, AL_MAX_DISTANCE, kSoundHearingRange);
    system.Attach(*this);
}

// The feed's buffers come off the source here, because the feed is destroyed after this body and
// OpenAL does not delete a buffer that is still in use.
wkVoice::~wkVoice() {
    system.Detach(*this);
    alSourceStop(source);
    if (feed)
        feed->Empty(source);
    alDeleteSources(1, &source);
}

int32_t wkVoice::SourceState() const {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

int32_t wkVoice::Play() {
    const int32_t state = SourceState();
    // A voice that already plays keeps its place in the start order.
    if (state == AL_PLAYING)
        return SoundOk;
    if (!system.MakeRoom())
        return SoundNoVoice;
    // A stream that was stopped or has ended begins again; a paused one goes on.
    if (feed && state != AL_PAUSED && feed->Queued() == 0)
        feed->Restart(source, 0.0);
    // Level and place are set before the first sample is heard.
    Apply(system.Now());
    alSourcePlay(source);
    streaming = feed != nullptr;
    startOrder = system.NextStartOrder();
    return SoundOk;
}

void wkVoice::Stop() {
    alSourceStop(source);
    if (feed)
        feed->Empty(source);
    else
        alSourceRewind(source);
    streaming = false;
    fading = false;
}

void wkVoice::Pause() {
    alSourcePause(source);
    // Keeps Feed from restarting the source; IsActive still sees it as paused.
    streaming = false;
}

bool wkVoice::IsPlaying() const {
    // A stream that stalls for want of samples still plays: the next update feeds it.
    return SourceState() == AL_PLAYING || streaming;
}

bool wkVoice::IsActive() const {
    const int32_t state = SourceState();
    return state == AL_PLAYING || state == AL_PAUSED || streaming;
}

double wkVoice::Position() const {
    if (!IsActive())
        return 0.0;
    if (feed)
        return feed->Position(source);
    ALfloat seconds = 0.0f;
    alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void wkVoice::Seek(double seconds) {
    const double from = std::max(seconds, 0.0);
    // Seeking to or past the end of a sound that does not loop stops it.
    if (from >= Length() && !entry.loop) {
        Stop();
        return;
    }
    // In a 10 second loop, second 23 becomes 23 - 10 * 2 = 3.
    const double inClip = entry.loop ? from - Length() * static_cast<long long>(from / Length()) : from;
    if (!feed) {
        alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(inClip));
        return;
    }
    // Read before Restart, which stops the source. A paused voice is started and paused again to
    // be paused at the new place. A stalled stream is left to the next Feed, which finds buffers
    // queued and plays on.
    const int32_t state = SourceState();
    feed->Restart(source, inClip);
    if (state == AL_PLAYING || state == AL_PAUSED)
        alSourcePlay(source);
    if (state == AL_PAUSED)
        alSourcePause(source);
}

void wkVoice::Feed() {
    if (!streaming)
        return;
    // The refill comes before the state check: what is queued afterwards decides between a stall
    // and the end.
    feed->Fill(source);
    if (SourceState() != AL_STOPPED)
        return;
    if (feed->Queued() > 0)
        alSourcePlay(source); // it ran dry before this update
    else
        streaming = false; // it has played to its end
}

void wkVoice::FadeOut(double now, double seconds) {
    fading = true;
    fadeStart = now;
    fadeSeconds = seconds;
}

// Half a second into a fade of 2 seconds the factor is 0.75. A fade without length is silent at
// once.
float wkVoice::FadeFactor(double now) const {
    if (!fading)
        return 1.0f;
    if (fadeSeconds <= 0.0)
        return 0.0f;
    return static_cast<float>(std::clamp(1.0 - (now - fadeStart) / fadeSeconds, 0.0, 1.0));
}

void wkVoice::Apply(double now) {
    const float fade = FadeFactor(now);
    if (fading && fade <= 0.0f) {
        Stop();
        return;
    }
    Feed();
    // Beyond hearing range the gain is zero but the sound runs on, so it comes back at the right
    // moment when the listener returns.
    const bool outOfHearing = entry.positional && system.GetListenerDistance(position) > kSoundHearingRange;
    const float level = outOfHearing ? 0.0f : volume * wkSoundVolumes::GroupGain(entry.group) * fade;
    alSourcef(source, AL_GAIN, level);
    if (entry.positional) {
        const wkAlSpace::Vector at = wkAlSpace::FromWorld(position);
        alSource3f(source, AL_POSITION, at.x, at.y, at.z);
    }
}

void wkVoice::Commit() {
    Apply(system.Now());
}
