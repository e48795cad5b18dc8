/*
 * Loads, plays and mixes the tracks that the header describes. Start fills the slots and hands
 * over to SetLevel, which decides what plays and how loud; Update then runs every frame to move
 * volumes and let a raised battle level fall. The slot number doubles as the level, so a track's
 * place in the array decides when it is the loud one. A slot is null when its sound could not be
 * made, and the code skips such slots.
 */
#include "Game/Client/Session/wkMusicPlayer.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkISoundSystem.h"

#include <boost/format.hpp>

#include <algorithm>

Cfg::Var<bool> cl_disable_music("cl_disable_music", false, "Enable/Disable music playback");

namespace {

// The battle tracks by level; the number picks one of a set of such tracks.
constexpr const char* kBattleTracks[] = {"music_military_cool_%1%", "music_military_warm_%1%",
                                         "music_military_xhot_%1%"};
constexpr int kBattleTrackNumber = 1;
constexpr const char* kMenuTrack = "main_menu";

} // namespace

wkMusicPlayer::wkMusicPlayer(wkICore* core)
    : core(core), fadeTimer(*core->GetTimer(), kaScaledTimer::Reading::Time1, 1.0) {}

wkMusicPlayer::~wkMusicPlayer() {
    ReleaseTracks();
}

void wkMusicPlayer::Start(bool wanted) {
    wasOn = on;
    if (!wanted || cl_disable_music) {
        ReleaseTracks();
    } else if (!on) {
        // The order of kBattleTracks gives slots 0 to 2, which must match the cool, warm and hot
        // levels.
        for (size_t slot = 0; slot < std::size(kBattleTracks); ++slot)
            LoadTrack((boost::format(kBattleTracks[slot]) % kBattleTrackNumber).str(), slot);
        LoadTrack(kMenuTrack, kMenuLevel);
        // Loading starts nothing, so the current level is set again to get its tracks playing.
        SetLevel(level);
    }
    on = wanted;
}

void wkMusicPlayer::LoadTrack(const std::string& name, size_t slot) {
    // Emptied first, so that a failure below leaves the slot null and not with its former track.
    tracks[slot].reset();
    wkOwned<wkISoundSystem> sounds;
    if (core->GetSoundSystem(sounds) < 0 || !sounds)
        return;
    wkOwned<wkISound> track;
    if (sounds->CreateSound(name, SoundGroupMusic, track) < 0 || !track)
        return;
    track->SetVolume(kQuiet);
    sounds->UpdateSound(track.get());
    tracks[slot] = std::move(track);
}

void wkMusicPlayer::ReleaseTracks() {
    for (auto& track : tracks)
        track.reset();
}

void wkMusicPlayer::SetLevel(int32_t wanted) {
    const int32_t previous = level;
    // Out-of-range levels are pulled in: -1 becomes 0 and 7 becomes 3.
    wanted = std::clamp(wanted, kCoolLevel, kMenuLevel);
    if (wanted > kCoolLevel)
        hold = kHoldSeconds;
    if (wanted == kMenuLevel) {
        for (size_t slot = 0; slot < kMenuLevel; ++slot)
            if (tracks[slot] && tracks[slot]->IsPlaying())
                tracks[slot]->Stop();
        if (wkISound* menu = tracks[kMenuLevel].get(); menu && !menu->IsPlaying()) {
            menu->Play();
            menu->SetVolume(kLoud);
        }
    } else {
        // All battle tracks play at once and differ only in volume, so a change between battle
        // levels restarts none of them.
        for (size_t slot = 0; slot < kMenuLevel; ++slot) {
            wkISound* track = tracks[slot].get();
            if (!track)
                continue;
            if (!track->IsPlaying())
                track->Play();
            track->SetVolume(static_cast<int32_t>(slot) == wanted ? kLoud : kQuiet);
        }
        if (previous == kMenuLevel && tracks[kMenuLevel] && tracks[kMenuLevel]->IsPlaying())
            tracks[kMenuLevel]->Stop();
    }
    level = wanted;
}

void wkMusicPlayer::Update() {
    fadeTimer.Tick();
    const auto dt = static_cast<float>(fadeTimer.GetDelta());
    for (size_t slot = 0; slot < kTrackCount; ++slot) {
        wkISound* track = tracks[slot].get();
        if (!track || !track->IsPlaying())
            continue;
        // The way from kQuiet to kLoud is 0.6, which takes 3 seconds at 0.2 a second.
        const float step = static_cast<int32_t>(slot) == level ? kFadeRate * dt : -kFadeRate * dt;
        track->SetVolume(std::clamp(track->GetVolume() + step, kQuiet, kLoud));
    }
    UpdateTrackVolumes();
    // A hot level falls to warm after 30 seconds; SetLevel then renews the hold because warm is
    // above cool, so cool follows 30 seconds later. The cool and menu levels do not fall.
    if ((level == kWarmLevel || level == kHotLevel) && hold > 0.0f) {
        hold -= dt;
        if (hold <= 0.0f)
            SetLevel(level - 1);
    }
}

void wkMusicPlayer::ApplyVolume() {
    UpdateTrackVolumes();
}

void wkMusicPlayer::UpdateTrackVolumes() {
    wkOwned<wkISoundSystem> sounds;
    if (core->GetSoundSystem(sounds) < 0 || !sounds)
        return;
    for (const auto& track : tracks)
        if (track)
            sounds->UpdateSound(track.get());
}
