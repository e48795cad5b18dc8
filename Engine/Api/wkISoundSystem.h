// The sound system: sounds by name from the sound table "Sounds/sounds.xml", which says of each whether
// it loops, whether it is positional and which volume group sets its level.
//
// The level of a sound is its own volume times that of its group and the master volume, the settings
// cl_volume_master, cl_volume_music, cl_volume_effects and cl_volume_units (hundredths of a decibel,
// -5000 to 0). A positional sound is quieter the farther it lies from the listener, who follows the
// camera, and is not heard beyond kSoundHearingRange. At most kSoundVoiceLimit sounds play at once.
//
// Main thread only. wkICore::GetSoundSystem hands out a reference that the caller gives back with
// Release; the sounds must be released before the core ends.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Engine/Api/wkISound.h"
#include "Engine/Api/wkOwned.h"

#include <cstdint>
#include <string>

enum wkSoundResult : int32_t {
    SoundOk = 0,
    SoundNoDevice = -1,    // no audio device: the game runs silent
    SoundNotFound = -2,    // no such sound in the table, or its file is missing
    SoundDamaged = -3,     // the file cannot be decoded
    SoundNoVoice = -4,     // every voice is taken by a sound that loops
    SoundBadArgument = -5, // a null sound, or a level outside 0 to 1
};

// The volume group a caller asks for. The sound table's group holds for the sounds it lists; the
// caller's group places a sound that the table does not list: a data path ("video/intro.wav"), or a
// name whose file lies in "Sounds/".
enum wkSoundGroup : int32_t {
    SoundGroupEffects = 1,
    SoundGroupMusic = 2,
    SoundGroupUnits = 3,
    SoundGroupInterface = 4, // under the master volume only
};

// World units beyond which a positional sound is silent.
inline constexpr float kSoundHearingRange = 1000.0f;
inline constexpr uint32_t kSoundVoiceLimit = 32;

class wkISoundSystem {
public:
    // A new, stopped sound of that name; on failure `sound` stays null, the code says why, and the name
    // is logged once.
    virtual int32_t CreateSound(const std::string& name, int32_t group, wkOwned<wkISound>& sound) = 0;
    // Plays a sound once and lets it go; a positional one at `position`, or at the listener when null.
    virtual int32_t PlaySound(const std::string& name, int32_t group, const wkPoint3* position = nullptr) = 0;
    // Takes the sound over and lowers it to silence in that many milliseconds, after which it ends. The
    // caller may release its sound at once.
    virtual int32_t FadeOutSound(wkISound* sound, uint32_t milliseconds) = 0;
    // World units from the listener to the point.
    virtual float GetListenerDistance(const wkPoint3& point) const = 0;
    // Brings the sound's level and position up to date now: its volume group, the master volume and
    // where it is heard from. Update does the same for every sound once a frame.
    virtual int32_t UpdateSound(wkISound* sound) = 0;

    // Once a frame: the listener moves to the camera, fades go on, sounds that were let go and have
    // ended are freed, and every level follows the volume settings.
    virtual void Update() = 0;

    // Gives back the reference that wkICore::GetSoundSystem handed out.
    virtual void Release() = 0;

protected:
    virtual ~wkISoundSystem() = default;
};
