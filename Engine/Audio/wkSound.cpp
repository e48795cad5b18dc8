/*
 * Forwards the caller's operations to the voice; apart from the volume check, each of them here
 * reports success.
 */
#include "wkSound.h"

#include "Engine/Api/wkISoundSystem.h"

int32_t wkSound::Stop() {
    voice->Stop();
    return SoundOk;
}

int32_t wkSound::Pause() {
    voice->Pause();
    return SoundOk;
}

int32_t wkSound::SetVolume(float volume) {
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(volume >= 0.0f && volume <= 1.0f))
        return SoundBadArgument;
    voice->SetVolume(volume);
    return SoundOk;
}

int32_t wkSound::SetWorldPosition(const wkPoint3& position) {
    voice->SetPlace(position);
    return SoundOk;
}

int32_t wkSound::Commit() {
    voice->Commit();
    return SoundOk;
}

int32_t wkSound::SetPosition(double seconds) {
    voice->Seek(seconds);
    return SoundOk;
}

void wkSound::Release() {
    delete this;
}
