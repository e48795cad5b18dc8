// One looped sound of a client unit's state: its footsteps, its turret's rotation or its idle sound. It
// picks one of up to three names of a run of the template's sound list at random, follows the unit's
// model and is silent while the listener is more than 1000 world units away, coming back when the
// listener returns.
#pragma once

#include "Engine/Api/wkISoundSystem.h"
#include "Engine/Api/wkOwned.h"

#include <cstdint>
#include <string>
#include <vector>

class kaRenderableUnit;

class UnitStateSound {
public:
    // The non-empty names first, first + 1 and first + 2 of the unit template's sound list.
    UnitStateSound(kaRenderableUnit* unit, uint32_t first);
    virtual ~UnitStateSound() = default;
    UnitStateSound(const UnitStateSound&) = delete;
    UnitStateSound& operator=(const UnitStateSound&) = delete;

    // Starts a name chosen at random, unless it is meant to play already.
    void Play();
    // Creates and plays the named sound now: 0, also for a listener out of range, or a wkSoundResult.
    int32_t Start(const std::string& name);
    // Fades out over a second.
    void Stop();
    // Once a frame: follows the model and comes back in range.
    void Update();

    bool IsWanted() const { return wanted; }
    bool IsSounding() const { return sound != nullptr; }
    const std::string& GetCurrentName() const { return currentName; }

private:
    bool InRange(const wkPoint3& at) const;

    wkOwned<wkISound> sound;
    std::vector<std::string> names;
    wkOwned<wkISoundSystem> soundSystem;
    kaRenderableUnit* unit;
    bool wanted = false;
    std::string currentName;
};
