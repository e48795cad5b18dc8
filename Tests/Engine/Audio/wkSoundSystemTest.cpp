/*
 * Drives the sound system and judges it mostly by the level of the mixed output. Two kinds of time
 * are at work: Listen renders audio and so moves playback on, while clock.Advance moves the manual
 * clock that fades are timed by. Between the two, tests call Update to let the system act on new
 * positions, settings and time. LongClip builds on the SoundSystem fixture with a clip too long to
 * be held decoded.
 */
#include "SoundFixture.h"
#include "Tests/Support/LogCapture.h"

namespace Tests {
namespace {

// Levels of the mixed output: a half-scale sine is about 0.35; silence is exactly 0.
constexpr float kHeard = 0.05f;
constexpr float kSilent = 1e-4f;

class SoundSystem : public SoundFixture {
protected:
    // Skipping in SetUp keeps the test body from running, so the tests use sound without checking
    // it for null.
    void SetUp() override {
        if (!sound)
            GTEST_SKIP() << "OpenAL gives no loopback device here";
    }

    // The level of a sound that plays at that place, with the listener at the origin.
    float LevelAt(const char* name, const wkPoint3& place) {
        // The sound is let go on return. Callers that compare levels rely on this silencing it,
        // since a loop left playing would add to the next measurement.
        auto made = Create(name);
        made->SetWorldPosition(place);
        EXPECT_EQ(made->Play(), SoundOk);
        sound->Update();
        return Listen(0.1);
    }
};

TEST_F(SoundSystem, ASoundIsHeardAndEndsByItself) {
    auto tone = Create("tone");
    EXPECT_FALSE(tone->IsPlaying());
    EXPECT_NEAR(tone->GetLength(), kToneSeconds, 1e-3);
    ASSERT_EQ(tone->Play(), SoundOk);
    EXPECT_TRUE(tone->IsPlaying());
    EXPECT_GT(Listen(0.2), kHeard);
    // Called only to move playback on: 0.2 s and 0.5 s together pass the tone's 0.5 s.
    Listen(kToneSeconds);
    EXPECT_LT(Listen(0.1), kSilent);
    // No Update has run since Play, so the end must show without one.
    EXPECT_FALSE(tone->IsPlaying());
}

TEST_F(SoundSystem, APositionalSoundIsQuieterFarAwayAndSilentOutOfHearing) {
    const float near = LevelAt("engine", {0.0f, 0.0f, 20.0f});
    const float far = LevelAt("engine", {0.0f, 0.0f, 400.0f});
    const float beyond = LevelAt("engine", {0.0f, 0.0f, kSoundHearingRange + 1.0f});
    EXPECT_GT(near, kHeard);
    // The upper bound shows that distance lowers the level; the lower bound below shows that 400
    // is still within hearing.
    EXPECT_LT(far, near / 4.0f);
    EXPECT_GT(far, kSilent);
    EXPECT_LT(beyond, kSilent);
    // The distance is the root of 3 * 3 + 4 * 4, which is 5.
    EXPECT_NEAR(sound->GetListenerDistance({3.0f, 0.0f, 4.0f}), 5.0f, 1e-5f);
}

TEST_F(SoundSystem, TheListenerFollowsItsSource) {
    wkListenerPose pose;
    pose.position = {0.0f, 0.0f, 2000.0f};
    // The callback captures pose by reference, so a later change to pose is seen when the system
    // next asks for it.
    sound->FollowListener([&pose] { return std::optional<wkListenerPose>(pose); });
    // Heard where the listener stands; out of hearing once it has moved away.
    auto engine = Create("engine");
    // This is 10 from the listener's first place but 2010 from the origin, where the listener
    // moves below.
    engine->SetWorldPosition({0.0f, 0.0f, 2010.0f});
    engine->Play();
    sound->Update();
    EXPECT_GT(Listen(0.1), kHeard);
    pose.position = {0.0f, 0.0f, 0.0f};
    sound->Update();
    Listen(0.02); // the device glides to a new level within a few milliseconds
    EXPECT_LT(Listen(0.1), kSilent);
}

TEST_F(SoundSystem, AGroupVolumeAndTheMasterVolumeLowerTheSoundsOfTheirGroup) {
    auto tone = Create("tone");
    auto hum = Create("hum");
    tone->Play();
    // The level at the settings in force is the yardstick, so the checks below compare ratios and
    // not fixed levels.
    const float full = Listen(0.1);
    tone->Stop();
    // -2000 is a tenth in amplitude; the units' setting leaves an effect alone.
    {
        // Both guards end with this block, so the master volume alone is left to lower the hum
        // further down.
        VolumeSetting effects("cl_volume_effects", -2000);
        VolumeSetting units("cl_volume_units", -5000);
        tone->Play();
        sound->Update();
        // The tolerance accepts 0.08 to 0.12 of the full level.
        EXPECT_NEAR(Listen(0.1), full * 0.1f, full * 0.02f);
        tone->Stop();
    }
    VolumeSetting master("cl_volume_master", -2000);
    hum->Play();
    // Refreshes this one sound, where the effects case above went through Update for the whole
    // system.
    sound->UpdateSound(hum.get());
    EXPECT_NEAR(Listen(0.1), full * 0.1f, full * 0.02f);
}

TEST_F(SoundSystem, AVolumeSettingKeepsToItsRange) {
    // Values are held to -5000 to 0, so -9000 reads back as -5000 and 300 as 0. The guard also
    // undoes the direct Set below, because it restores the value it found.
    VolumeSetting master("cl_volume_master", -9000);
    EXPECT_EQ(Cfg::FindVar<int>("cl_volume_master")->Value(), -5000);
    Cfg::FindVar<int>("cl_volume_master")->Set(300);
    EXPECT_EQ(Cfg::FindVar<int>("cl_volume_master")->Value(), 0);
}

TEST_F(SoundSystem, ALoopPlaysOnUntilStoppedAndAFadeEndsIt) {
    auto hum = Create("hum");
    hum->Play();
    // Three lengths of the tone, 1.5 s, so the sound can still be playing only if it has looped.
    Listen(kToneSeconds * 3);
    EXPECT_TRUE(hum->IsPlaying());
    EXPECT_GT(Listen(0.1), kHeard);
    hum->Stop();
    EXPECT_LT(Listen(0.1), kSilent);

    // A fade goes on after its caller let the sound go, and is over on time.
    hum->Play();
    // The fade lasts 1000 ms on the manual clock. Advancing by 0.5 s reaches its middle, and
    // another 0.6 s makes 1.1 s, past its end; the audio rendered in between does not count.
    ASSERT_EQ(sound->FadeOutSound(hum.get(), 1000), SoundOk);
    // The caller's hold ends while the fade runs, so the sound system must keep the sound alive
    // itself.
    hum.reset();
    clock.Advance(0.5);
    sound->Update();
    const float halfway = Listen(0.1);
    EXPECT_GT(halfway, kHeard);
    clock.Advance(0.6);
    sound->Update();
    EXPECT_LT(Listen(0.1), kSilent);
}

TEST_F(SoundSystem, PauseHoldsTheSoundAndSeekingMovesIt) {
    auto hum = Create("hum");
    hum->Play();
    hum->SetPosition(0.25);
    EXPECT_NEAR(hum->GetPosition(), 0.25, 0.01);
    hum->Pause();
    EXPECT_FALSE(hum->IsPlaying());
    EXPECT_LT(Listen(0.1), kSilent);
    // 0.1 s has been rendered since the pause, ten times the tolerance, so a position that kept
    // moving would fail.
    EXPECT_NEAR(hum->GetPosition(), 0.25, 0.01);
    hum->Play();
    EXPECT_GT(Listen(0.1), kHeard);
    // A position before the start is taken as the start.
    hum->SetPosition(-6.0);
    EXPECT_NEAR(hum->GetPosition(), 0.0, 0.01);
    // Past the end a loop wraps round; a one-shot ends.
    hum->SetPosition(kToneSeconds + 0.1);
    // 0.6 s in a loop of 0.5 s wraps to 0.1 s.
    EXPECT_NEAR(hum->GetPosition(), 0.1, 0.01);
    auto tone = Create("tone");
    tone->Play();
    // The exact length already counts as past the end for a one-shot.
    tone->SetPosition(kToneSeconds);
    EXPECT_FALSE(tone->IsPlaying());
    hum->Stop();
    EXPECT_EQ(hum->GetPosition(), 0.0);
    // A volume above 1 is refused with an error code.
    EXPECT_EQ(hum->SetVolume(1.5f), SoundBadArgument);
}

// A clip longer than the sound system holds decoded, which plays from its file as it goes.
class LongClip : public SoundSystem {
protected:
    // One second over the limit makes the clip stream, and following the constant keeps that true
    // if the limit changes.
    static constexpr double kSeconds = wkSoundSystem::kStreamSeconds + 1.0;

    void SetUp() override {
        // A skip in the base SetUp returns only from that function, so the line below still runs;
        // it needs the folder alone and no device.
        SoundSystem::SetUp();
        folder.Write("Sounds/long.wav", ToneWav(kSeconds));
    }

    // The level of the mix over that many seconds, the sound system updated each tenth of a second as
    // a frame would; the quietest tenth, so that a gap shows.
    float ListenWhileUpdating(double seconds) {
        // Starts above any level the tone reaches, about 0.35, so the first tenth replaces it.
        float quietest = 1.0f;
        // The small slack absorbs rounding: ten steps of 0.1 add up to just under 1.0, which would
        // otherwise run an eleventh round.
        for (double t = 0.0; t < seconds - 1e-9; t += 0.1) {
            sound->Update();
            quietest = std::min(quietest, Listen(0.1));
        }
        return quietest;
    }
};

TEST_F(LongClip, PlaysThroughWithoutAGapAndEndsByItself) {
    auto clip = Create("long");
    EXPECT_NEAR(clip->GetLength(), kSeconds, 1e-3);
    ASSERT_EQ(clip->Play(), SoundOk);
    EXPECT_GT(ListenWhileUpdating(3.0), kHeard) << "well past what one fill holds";
    EXPECT_NEAR(clip->GetPosition(), 3.0, 0.3);
    // Starts half a second before the end. The first 0.3 s must be heard, and the next 0.5 s
    // crosses the end, so that level mixes sound with silence and is dropped.
    clip->SetPosition(kSeconds - 0.5);
    EXPECT_NEAR(clip->GetPosition(), kSeconds - 0.5, 0.05);
    EXPECT_GT(ListenWhileUpdating(0.3), kHeard);
    ListenWhileUpdating(0.5);
    sound->Update();
    EXPECT_LT(Listen(0.1), kSilent);
    EXPECT_FALSE(clip->IsPlaying());
    ASSERT_EQ(clip->Play(), SoundOk) << "it plays again from its start";
    EXPECT_GT(ListenWhileUpdating(0.3), kHeard);
    // Only 0.3 s has played since the restart, so a position under 0.5 shows that it began at the
    // start and not where it ended.
    EXPECT_LT(clip->GetPosition(), 0.5);
}

TEST_F(LongClip, ALoopGoesRoundAndPauseHoldsIt) {
    auto clip = Create("longloop");
    ASSERT_EQ(clip->Play(), SoundOk);
    // 0.3 s before the end plus 1.0 s of listening comes round to about 0.7 s, hence the bound of
    // 1.0 below.
    clip->SetPosition(kSeconds - 0.3);
    EXPECT_GT(ListenWhileUpdating(1.0), kHeard) << "round the end without a gap";
    EXPECT_TRUE(clip->IsPlaying());
    EXPECT_LT(clip->GetPosition(), 1.0);
    clip->Pause();
    // Read after Pause, so the later comparison shows that 0.3 s of rendering and updating did not
    // move it.
    const double held = clip->GetPosition();
    EXPECT_FALSE(clip->IsPlaying());
    EXPECT_LT(ListenWhileUpdating(0.3), kSilent);
    EXPECT_NEAR(clip->GetPosition(), held, 0.01);
    clip->Play();
    EXPECT_GT(ListenWhileUpdating(0.3), kHeard);
    clip->Stop();
    EXPECT_LT(ListenWhileUpdating(0.3), kSilent);
    EXPECT_EQ(clip->GetPosition(), 0.0);
}

TEST_F(SoundSystem, APlayedSoundIsLetGoAndFreedWhenItEnds) {
    // With null for the result, the test holds neither sound, and their end is left to the sound
    // system.
    ASSERT_EQ(sound->PlaySound("shot", SoundGroupEffects, nullptr), SoundOk);
    // A loop that is let go plays once through.
    ASSERT_EQ(sound->PlaySound("menu", SoundGroupMusic, nullptr), SoundOk);
    EXPECT_GT(Listen(0.1), kHeard);
    // With the 0.1 s above this makes 0.6 s, longer than one pass of the 0.5 s tone.
    Listen(kToneSeconds);
    sound->Update();
    EXPECT_LT(Listen(0.1), kSilent);
}

TEST_F(SoundSystem, TheVoiceLimitCutsTheOldestOneShotAndRefusesWhenAllLoop) {
    std::vector<wkOwned<wkISound>> loops;
    // Fills all voices but one with loops. The first tone takes the last voice, and the second can
    // play only by cutting the first.
    for (uint32_t i = 0; i + 1 < kSoundVoiceLimit; ++i) {
        loops.push_back(Create("hum"));
        ASSERT_EQ(loops.back()->Play(), SoundOk);
    }
    auto first = Create("tone");
    auto second = Create("tone");
    ASSERT_EQ(first->Play(), SoundOk);
    ASSERT_EQ(second->Play(), SoundOk);
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());
    // Frees the voice for one more loop. After that, each voice holds a loop, nothing can be cut,
    // and Play answers SoundNoVoice.
    second->Stop();
    loops.push_back(Create("hum"));
    ASSERT_EQ(loops.back()->Play(), SoundOk);
    EXPECT_EQ(first->Play(), SoundNoVoice);
}

TEST_F(SoundSystem, AMissingOrDamagedSoundFailsWithOneRecordOfItsName) {
    struct Case {
        const char* name;
        int32_t result;
    };
    // The three cases are a listed sound whose file is absent, a listed sound whose file is
    // damaged, and a name that is neither listed nor on disk.
    for (const Case& test :
         {Case{"lost", SoundNotFound}, Case{"broken", SoundDamaged}, Case{"never_heard_of", SoundNotFound}}) {
        // A fresh capture for each case keeps the records of one name apart from the next.
        LogCapture log;
        wkOwned<wkISound> made;
        EXPECT_EQ(sound->CreateSound(test.name, SoundGroupEffects, made), test.result) << test.name;
        EXPECT_FALSE(made);
        EXPECT_EQ(sound->PlaySound(test.name, SoundGroupEffects, nullptr), test.result);
        // One record, although the name was asked for twice, by CreateSound and by PlaySound.
        EXPECT_EQ(log.Matching(Log::Error, {test.name}).size(), 1u) << test.name;
    }
    EXPECT_EQ(sound->FadeOutSound(nullptr, 100), SoundBadArgument);
    EXPECT_EQ(sound->UpdateSound(nullptr), SoundBadArgument);
}

TEST_F(SoundSystem, ASoundTheTableDoesNotListIsFoundByItsStem) {
    // Written after the fixture built the sound system, so the file must be looked for when the
    // sound is asked for.
    folder.Write("Sounds/extra.wav", ToneWav(0.2));
    wkOwned<wkISound> extra;
    ASSERT_EQ(sound->CreateSound("extra", SoundGroupUnits, extra), SoundOk);
    EXPECT_FALSE(extra->Is3D());
    EXPECT_NEAR(extra->GetLength(), 0.2, 1e-3);
}

} // namespace
} // namespace Tests
