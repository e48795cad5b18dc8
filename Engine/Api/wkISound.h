// One sound of the sound system: a clip from the sound table with a voice of its own.
//
// A sound starts stopped. Levels are linear factors from 0 to 1, positions world units and times
// seconds. Every operation that can fail answers a wkSoundResult code: 0 on success, negative otherwise.
#pragma once

#include "Engine/Api/wkGeometry.h"

#include <cstdint>

class wkISound {
public:
    // Starts from the beginning, or goes on from where Pause left it. A sound that loops in the table
    // plays until stopped; any other ends by itself.
    virtual int32_t Play() = 0;
    // Ends playing; the next Play starts from the beginning.
    virtual int32_t Stop() = 0;
    // Holds the sound where it is.
    virtual int32_t Pause() = 0;
    virtual bool IsPlaying() const = 0;

    // Whether the sound sits at a place in the world, as the sound table says.
    virtual bool Is3D() const = 0;
    // The sound's own level, before its volume group and the master volume; 1 at creation.
    virtual int32_t SetVolume(float volume) = 0;
    virtual float GetVolume() const = 0;
    // Where a positional sound is heard from; ignored by one that is not positional. Takes effect at
    // Commit, or at the sound system's next update.
    virtual int32_t SetWorldPosition(const wkPoint3& position) = 0;
    // Hands the position and level to the device now.
    virtual int32_t Commit() = 0;

    // Seconds of the clip, once through.
    virtual double GetLength() const = 0;
    // Seconds from the clip's start; 0 while stopped.
    virtual double GetPosition() const = 0;
    // Seeks; below 0 counts as 0, and a place at or past the end ends a sound that does not loop.
    virtual int32_t SetPosition(double seconds) = 0;

    // Frees the sound; it stops unless the sound system fades it out (wkISoundSystem::FadeOutSound).
    virtual void Release() = 0;

protected:
    virtual ~wkISound() = default;
};
