// The music player on the real engine core with a loopback audio device and a held clock.
#include "Engine/Core/wkCore.h"
#include "Game/Client/Session/wkMusicPlayer.h"
#include "Stockpile/Folders.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr float kTolerance = 0.001f;

// The fixture opens no real audio output and lets time pass only in Play, so volumes and level
// changes depend on the seconds a test asks for and not on how fast it runs.
class MusicPlayer : public testing::Test {
protected:
    void SetUp() override {
        auto device = wkAudioDevice::OpenLoopback(44100);
        // The skip returns from SetUp before music is made, and the test body then does not run,
        // so TearDown must not touch music.
        if (!device)
            GTEST_SKIP() << "OpenAL gives no loopback device here";
        ASSERT_EQ(core.InitSound(std::move(device)), SoundOk);
        core.GetTimer()->Hold();
        music = std::make_unique<wkMusicPlayer>(&core);
    }
    // The flag is a global that outlives the fixture. Resetting it here, and not at the end of the
    // test that sets it, also covers a test that stops at a failed assertion.
    void TearDown() override { cl_disable_music.Set(false); }

    // Frames of real time, each followed by the player's update.
    void Play(double seconds, int frames) {
        // The time is split evenly: Play(29.5, 59) makes 59 updates half a second apart.
        for (int i = 0; i < frames; ++i) {
            core.GetTimer()->Advance(seconds / frames);
            music->Update();
        }
    }
    // A slot without a track counts as not playing. Volume has no such check, so it may be asked
    // only about a slot that holds a track.
    bool Playing(size_t slot) const { return music->GetTrack(slot) && music->GetTrack(slot)->IsPlaying(); }
    float Volume(size_t slot) const { return music->GetTrack(slot)->GetVolume(); }

    // Must stay declared before music: members are destroyed in reverse order, and the player
    // keeps a pointer to this core.
    wkCore core{{Folders::DataFolder(), Folders::UserFolder()}};
    std::unique_ptr<wkMusicPlayer> music;
};

TEST_F(MusicPlayer, TheMenuTrackGivesWayToTheBattleTracksWithTheCoolOneLoud) {
    music->Start(true);
    music->SetLevel(wkMusicPlayer::kMenuLevel);
    EXPECT_TRUE(Playing(wkMusicPlayer::kMenuLevel));
    EXPECT_NEAR(Volume(wkMusicPlayer::kMenuLevel), wkMusicPlayer::kLoud, kTolerance);
    for (size_t slot = 0; slot < 3; ++slot)
        EXPECT_FALSE(Playing(slot)) << slot;

    music->SetLevel(wkMusicPlayer::kCoolLevel);
    EXPECT_FALSE(Playing(wkMusicPlayer::kMenuLevel));
    // All three battle tracks run together; the level decides which of them is loud.
    for (size_t slot = 0; slot < 3; ++slot) {
        EXPECT_TRUE(Playing(slot)) << slot;
        EXPECT_NEAR(Volume(slot), slot == 0 ? wkMusicPlayer::kLoud : wkMusicPlayer::kQuiet, kTolerance);
    }
}

TEST_F(MusicPlayer, ARaisedLevelHoldsItsVolumesAndFallsBackAfterThirtyQuietSeconds) {
    music->Start(true);
    music->SetLevel(wkMusicPlayer::kCoolLevel);
    music->SetLevel(wkMusicPlayer::kHotLevel);
    Play(1.0, 10);
    EXPECT_NEAR(Volume(2), wkMusicPlayer::kLoud, kTolerance);
    EXPECT_NEAR(Volume(0), wkMusicPlayer::kQuiet, kTolerance);
    // With the second already played this makes 30.5 quiet seconds, enough for one step from hot
    // to warm. The next 30 bring the step to cool, where the level stays.
    Play(29.5, 59);
    EXPECT_EQ(music->GetLevel(), wkMusicPlayer::kWarmLevel);
    Play(30.0, 60);
    EXPECT_EQ(music->GetLevel(), wkMusicPlayer::kCoolLevel);
    Play(100.0, 10);
    EXPECT_EQ(music->GetLevel(), wkMusicPlayer::kCoolLevel);
}

TEST_F(MusicPlayer, AQuietTrackOfTheCurrentLevelRisesToLoudInThreeSecondsAtAnyFrameRate) {
    // The halves are whole frames: 3 gives one update of 1.5 seconds, 300 gives 150 updates of a
    // hundredth. Both must reach 0.4 halfway.
    for (const int frames : {3, 30, 300}) {
        music->Start(true);
        music->SetLevel(wkMusicPlayer::kWarmLevel);
        // Turned down by hand, so that the rise has to come from the updates.
        music->GetTrack(wkMusicPlayer::kWarmLevel)->SetVolume(wkMusicPlayer::kQuiet);
        Play(1.5, frames / 2);
        EXPECT_NEAR(Volume(1), 0.4f, 0.01f) << frames;
        Play(1.5, frames / 2);
        EXPECT_NEAR(Volume(1), wkMusicPlayer::kLoud, kTolerance) << frames;
        music->Start(false);
    }
}

TEST_F(MusicPlayer, LevelsOutsideTheRangeAreClampedAndTheMenuNeverFalls) {
    music->Start(true);
    // The menu is the highest level, so 5 becomes the menu level, as -4 below becomes the cool
    // one.
    music->SetLevel(5);
    EXPECT_EQ(music->GetLevel(), wkMusicPlayer::kMenuLevel);
    EXPECT_TRUE(Playing(wkMusicPlayer::kMenuLevel));
    Play(120.0, 12);
    EXPECT_EQ(music->GetLevel(), wkMusicPlayer::kMenuLevel);
    music->SetLevel(-4);
    EXPECT_EQ(music->GetLevel(), wkMusicPlayer::kCoolLevel);
}

TEST_F(MusicPlayer, StartingAgainKeepsTheTracksAndDisabledMusicPlaysNothing) {
    music->Start(true);
    wkISound* menu = music->GetTrack(wkMusicPlayer::kMenuLevel);
    ASSERT_NE(menu, nullptr);
    music->Start(true);
    // The same pointer shows that the second start did not replace the track.
    EXPECT_EQ(music->GetTrack(wkMusicPlayer::kMenuLevel), menu);
    EXPECT_TRUE(music->WasOn());

    music->Start(false);
    EXPECT_FALSE(music->IsOn());
    cl_disable_music.Set(true);
    music->Start(true);
    for (size_t slot = 0; slot < wkMusicPlayer::kTrackCount; ++slot)
        EXPECT_EQ(music->GetTrack(slot), nullptr) << slot;
}

} // namespace
