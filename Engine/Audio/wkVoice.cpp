#include "wkVoice.h"

#include "wkAlSpace.h"
#include "wkSoundSystem.h"
#include "wkSoundVolumes.h"

#include <AL/al.h>

#include <algorithm>

std::shared_ptr<wkVoice> wkVoice::Create(wkSoundSystem& system, std::shared_ptr<wkSoundBuffer> clip,
                                         const wkSoundEntry& entry) {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
        return nullptr;
    return std::shared_ptr<wkVoice>(new wkVoice(system, source, std::move(clip), entry));
}

wkVoice::wkVoice(wkSoundSystem& system, uint32_t source, std::shared_ptr<wkSoundBuffer> clip,
                 const wkSoundEntry& entry)
    : system(system), source(source), clip(std::move(clip)), entry(entry) {
    alSourcei(source, AL_BUFFER, static_cast<ALint>(this->clip->Id()));
    alSourcei(source, AL_LOOPING, entry.loop ? AL_TRUE : AL_FALSE);
    alSourcei(source, AL_SOURCE_RELATIVE, entry.positional ? AL_FALSE : AL_TRUE);
    alSourcef(source, AL_REFERENCE_DISTANCE, wkAlSpace::kReferenceDistance);
    alSourcef(source, AL_MAX_DISTANCE, kSoundHearingRange);
    system.Attach(*this);
}

wkVoice::~wkVoice() {
    system.Detach(*this);
    alSourceStop(source);
    alDeleteSources(1, &source);
}

int32_t wkVoice::Play() {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING)
        return SoundOk;
    if (!system.MakeRoom())
        return SoundNoVoice;
    Apply(system.Now());
    alSourcePlay(source);
    startOrder = system.NextStartOrder();
    return SoundOk;
}

void wkVoice::Stop() {
    alSourceStop(source);
    alSourceRewind(source);
    fading = false;
}

void wkVoice::Pause() {
    alSourcePause(source);
}

bool wkVoice::IsPlaying() const {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

bool wkVoice::IsActive() const {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

double wkVoice::Position() const {
    if (!IsActive())
        return 0.0;
    ALfloat seconds = 0.0f;
    alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void wkVoice::Seek(double seconds) {
    const double from = std::max(seconds, 0.0);
    if (from >= Length() && !entry.loop) {
        Stop();
        return;
    }
    const double inClip = entry.loop ? from - Length() * static_cast<long long>(from / Length()) : from;
    alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(inClip));
}

void wkVoice::FadeOut(double now, double seconds) {
    fading = true;
    fadeStart = now;
    fadeSeconds = seconds;
}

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
