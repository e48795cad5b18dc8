// The game's music: four looping tracks of which one is loud at a time, the three intensity levels of
// battle music and the main menu's. Game events raise the level; it falls back by itself after quiet
// spells. Volumes are linear levels of the sound system, under its music volume group.
#pragma once

#include "Engine/Api/wkISound.h"
#include "Engine/Api/wkOwned.h"
#include "Game/Common/Util/kaScaledTimer.h"
#include "Stockpile/CfgVar.h"

#include <array>
#include <cstdint>
#include <string>

class wkICore;

extern Cfg::Var<bool> cl_disable_music;

class wkMusicPlayer {
public:
    // The levels: three of battle and the menu's.
    static constexpr int32_t kCoolLevel = 0;
    static constexpr int32_t kWarmLevel = 1;
    static constexpr int32_t kHotLevel = 2;
    static constexpr int32_t kMenuLevel = 3;
    static constexpr size_t kTrackCount = 4;
    // The current level's track plays at kLoud, the others at kQuiet; Update moves each toward its
    // target at kFadeRate a second.
    static constexpr float kLoud = 0.7f;
    static constexpr float kQuiet = 0.1f;
    static constexpr float kFadeRate = 0.2f;
    // Seconds of quiet after which a raised level falls by one.
    static constexpr float kHoldSeconds = 30.0f;

    explicit wkMusicPlayer(wkICore* core);
    virtual ~wkMusicPlayer();
    wkMusicPlayer(const wkMusicPlayer&) = delete;
    wkMusicPlayer& operator=(const wkMusicPlayer&) = delete;

    // True loads the tracks, unless they are loaded or the music is disabled; false releases them.
    void Start(bool on);
    void SetLevel(int32_t level);
    // Once a frame, on real time: the fades and the fall of a raised level.
    void Update();
    // Brings changed volume settings to the loaded tracks.
    void ApplyVolume();

    bool IsOn() const { return on; }
    bool WasOn() const { return wasOn; }
    int32_t GetLevel() const { return level; }
    // The track of a slot, null when it is not loaded.
    wkISound* GetTrack(size_t slot) const { return slot < kTrackCount ? tracks[slot].get() : nullptr; }

private:
    void LoadTrack(const std::string& name, size_t slot);
    void ReleaseTracks();
    // Hands each loaded track to the sound system, which applies the music volume group to it.
    void UpdateTrackVolumes();

    wkICore* core;
    bool on = false;
    std::array<wkOwned<wkISound>, kTrackCount> tracks;
    int32_t level = kMenuLevel;
    kaScaledTimer fadeTimer;
    float hold = 0.0f;
    bool wasOn = false;
};
