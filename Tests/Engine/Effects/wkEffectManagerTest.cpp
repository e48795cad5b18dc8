/*
 * Checks how effects are created, placed, started, stepped and ended, mostly through the sprites
 * the manager gathers. The fixture tests run against a few small definitions in a scratch folder
 * and step time by hand in fixed frames, so the expected ages, distances and counts follow from
 * the numbers in the XML. The later tests use the real data folder, two of them with a whole core,
 * to cover effects tied to models, the device's access to the manager and the shipped definitions.
 * A handle from Create stays usable until its effect ends or is reset.
 */
#include "Engine/Effects/wkEffectManager.h"
#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIWorld.h"
#include "Engine/Core/wkCore.h"
#include "Stockpile/Folders.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ManualClock.h"
#include "Tests/Support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

// A frame at 50 frames a second.
constexpr double kFrame = 0.02;

class Effects : public testing::Test {
protected:
    // Returns a value only so that it can initialise a member: that puts the definitions on disk
    // before the manager, declared later, is constructed.
    bool WriteDefinitions() {
        folder.Write("Effects/effects.xml", R"(<effects>
  <effect name="puff" duration="0.5" burst="5" rate="20" life="0.25" speed="10" size="2"
          colour="0xFF804020" fade="0x00804020"/>
  <effect name="smoke" duration="0" rate="50" life="1" speed="5" direction="0 1 0" spread="0"/>
  <effect name="shot" duration="0.1" burst="3" rate="0" life="5" speed="100" spread="0"/>
  <effect name="drizzle" duration="0" rate="100" life="2" speed="10" direction="0 -1 0" follow="camera"
          area="100" height="50"/>
  <effect name="bad" rate="fast"/>
</effects>)");
        return true;
    }

    // Runs frames of real time.
    void Run(double seconds) {
        // The small margin keeps rounding in the summed time from adding a frame: Run(0.1) makes
        // five updates, at t = 0, 0.02, 0.04, 0.06 and 0.08.
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame)
            manager.Update(kFrame);
    }

    std::vector<wkParticleSprite> Sprites() const {
        std::vector<wkParticleSprite> sprites;
        manager.Gather(sprites);
        return sprites;
    }

    int32_t StartAt(const char* name, const wkPoint3& point) {
        const int32_t effect = manager.Create(name);
        EXPECT_NE(effect, kNoEffect) << name;
        EXPECT_TRUE(manager.Place(effect, EffectAtPoint, point));
        EXPECT_TRUE(manager.Start(effect));
        return effect;
    }

    // The order of these members matters, since they are initialised from top to bottom: the
    // folder, its resolver, the written definitions, the clock, then the manager that takes the
    // resolver and the clock.
    Tests::ScratchFolder folder;
    wkPathResolver data{folder.Path()};
    bool written = WriteDefinitions();
    Tests::ManualClock clock;
    wkEffectManager manager{data, clock};
};

TEST_F(Effects, APointEffectEmitsAroundItsPlaceThenEndsAndFreesItself) {
    const int32_t puff = StartAt("puff", {100.0f, 0.0f, 50.0f});
    // The burst is there as soon as the effect starts, before any update.
    EXPECT_EQ(Sprites().size(), 5u); // the burst
    Run(0.2);
    const auto sprites = Sprites();
    ASSERT_FALSE(sprites.empty());
    for (const wkParticleSprite& sprite : sprites) {
        // A particle moves at 10 units a second for at most 0.25 s, so it gets no further than 2.5
        // units from its place.
        EXPECT_NEAR(sprite.position.x, 100.0f, 3.0f);
        EXPECT_NEAR(sprite.position.z, 50.0f, 3.0f);
        EXPECT_EQ(sprite.size, 2.0f);
        EXPECT_LT(sprite.colour >> 24, 0xFFu); // fading as it ages
    }
    EXPECT_TRUE(manager.IsAlive(puff));
    // Now 0.8 s have passed in all, more than the 0.5 s of emitting plus the 0.25 s that the last
    // particle lives.
    Run(0.6);
    EXPECT_FALSE(manager.IsAlive(puff));
    EXPECT_TRUE(Sprites().empty());
    // A handle is never given again.
    EXPECT_NE(manager.Create("puff"), puff);
}

TEST_F(Effects, EffectsFollowTheGameSpeedAndStandStillWhilePaused) {
    const int32_t slow = StartAt("puff", {});
    manager.SetSpeed(0.5f);
    Run(0.6); // 0.3 s of game time: still emitting
    EXPECT_TRUE(manager.IsAlive(slow));
    manager.SetPaused(true);
    const auto before = Sprites();
    Run(5.0);
    const auto after = Sprites();
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(before[i].position.y, after[i].position.y);
    manager.SetPaused(false);
    // A speed below zero must not move time at all: five seconds at full speed would have ended
    // the effect.
    manager.SetSpeed(-1.0f);
    Run(5.0);
    EXPECT_TRUE(manager.IsAlive(slow));
    manager.SetSpeed(1.0f);
    // The 0.3 s already played and this second make 1.3 s, past the 0.75 s the effect can last.
    Run(1.0);
    EXPECT_FALSE(manager.IsAlive(slow));
}

TEST_F(Effects, AnEndlessEffectLivesUntilResetAndRestartDropsItsParticles) {
    const int32_t smoke = StartAt("smoke", {});
    Run(2.0);
    EXPECT_TRUE(manager.IsAlive(smoke));
    EXPECT_EQ(manager.Find("smoke"), smoke);
    // At 50 particles a second, each living one second, the number settles near 50.
    EXPECT_GT(Sprites().size(), 40u);
    // The definition has no burst, so nothing is shown between the restart and the next update.
    EXPECT_TRUE(manager.Restart(smoke));
    EXPECT_TRUE(Sprites().empty());
    EXPECT_TRUE(manager.Hide(smoke));
    Run(0.5);
    EXPECT_TRUE(Sprites().empty());
    EXPECT_TRUE(manager.Show(smoke));
    // No update runs between Show and this check, so the particles must have been emitted while
    // the effect was hidden.
    EXPECT_FALSE(Sprites().empty());
    EXPECT_TRUE(manager.Reset(smoke));
    EXPECT_FALSE(manager.IsAlive(smoke));
    // The first Reset ended the effect, and from then on the old handle is refused by every call
    // below instead of reaching another effect.
    EXPECT_FALSE(manager.Reset(smoke));
    EXPECT_EQ(manager.Find("smoke"), kNoEffect);
    for (bool result : {manager.Start(smoke), manager.Hide(smoke), manager.Place(smoke, EffectAngle, 1.0f)})
        EXPECT_FALSE(result);
}

TEST_F(Effects, DirectionAngleTargetAndColourShapeTheParticles) {
    const int32_t east = manager.Create("shot");
    manager.Place(east, EffectDirection, wkPoint3{0.0f, 0.0f, 1.0f});
    manager.Place(east, EffectAngle, 1.5707964f); // a quarter turn: +z becomes +x
    manager.Place(east, EffectColour, 0xFF00FF00u);
    manager.Start(east);
    const int32_t aimed = manager.Create("shot");
    manager.Place(aimed, EffectAtPoint, wkPoint3{0.0f, 0.0f, 0.0f});
    manager.Place(aimed, EffectTarget, wkPoint3{0.0f, 0.0f, -50.0f});
    manager.Start(aimed);
    EXPECT_FALSE(manager.Place(aimed, EffectColour, 1.0f)); // a mode of another kind
    // At 100 units a second, 0.1 s carries each shot 10 units, and with no spread the three of a
    // burst stay together.
    Run(0.1);
    const auto sprites = Sprites();
    // Two bursts of three, gathered in the order the effects were created: the first three belong
    // to east, the last three to aimed.
    ASSERT_EQ(sprites.size(), 6u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(sprites[i].position.x, 10.0f, 0.5f);
        EXPECT_NEAR(sprites[i].position.z, 0.0f, 0.5f);
        // The mask keeps the red and blue bytes and drops alpha and green.
        EXPECT_EQ(sprites[i].colour & 0x00FF00FFu, 0u); // only green is left after the tint
    }
    for (size_t i = 3; i < 6; ++i)
        EXPECT_NEAR(sprites[i].position.z, -10.0f, 0.5f);
}

TEST_F(Effects, AWeatherEffectFallsAroundTheCamera) {
    wkPoint3 eye{1000.0f, 200.0f, -400.0f};
    // The function holds eye by reference, so the later change of eye moves the camera without a
    // second call.
    manager.FollowCamera([&eye] { return std::optional<wkPoint3>(eye); });
    const int32_t drizzle = manager.Create("drizzle");
    manager.Start(drizzle);
    Run(0.5);
    eye = {-3000.0f, 200.0f, 0.0f};
    Run(0.5);
    const auto sprites = Sprites();
    ASSERT_FALSE(sprites.empty());
    // The newest sprite comes last. It was emitted after the camera had moved, so it must lie near
    // the new eye, within half the area of 100 and a little drift, while older drops may still
    // hang around the old one.
    const wkParticleSprite& newest = sprites.back();
    EXPECT_NEAR(newest.position.x, eye.x, 60.0f);
    EXPECT_NEAR(newest.position.z, eye.z, 60.0f);
    EXPECT_NEAR(newest.position.y, eye.y + 50.0f, 5.0f);
}

TEST_F(Effects, AnUnknownOrBadlyDefinedEffectGivesNoHandleAndOneRecordOfItsName) {
    // One name has a rate that is no number, the other is not defined at all. Both fail alike, and
    // the second try adds no record.
    for (const char* name : {"bad", "never_defined"}) {
        Tests::LogCapture log;
        EXPECT_EQ(manager.Create(name), kNoEffect);
        EXPECT_EQ(manager.Create(name), kNoEffect);
        EXPECT_EQ(log.Matching(Log::Error, {name}).size(), 1u) << name;
    }
}

TEST(EffectsOnModels, AnAttachedEffectFollowsItsModelAndOutlivesIt) {
    wkCore core({Folders::DataFolder(), Folders::UserFolder()});
    wkEffectManager& manager = core.Effects();
    wkIEntity* soldier = core.GetWorld()->CreateModelInstance("soldier");
    ASSERT_TRUE(soldier);
    soldier->SetPosition({10.0f, 0.0f, 10.0f});
    const int32_t wound = manager.Create("BlastTank");
    ASSERT_NE(wound, kNoEffect);
    ASSERT_TRUE(manager.Place(wound, EffectOnEntity, soldier));
    manager.Start(wound);
    soldier->SetPosition({500.0f, 0.0f, 10.0f});
    // The effect takes up its model's new position in Update, so the check on the position has to
    // come after it.
    manager.Update(kFrame);
    EXPECT_NEAR(manager.Get(wound)->Position().x, 500.0f, 1e-3f);
    // With the model released, the effect keeps the last position it had and plays on.
    soldier->Release();
    manager.Update(kFrame);
    EXPECT_TRUE(manager.IsAlive(wound));
    EXPECT_NEAR(manager.Get(wound)->Position().x, 500.0f, 1e-3f);

    // Stopping a model's effects ends them, and no other.
    wkIEntity* other = core.GetWorld()->CreateModelInstance("soldier");
    const int32_t onOther = manager.Create("WoundUnitShoot");
    manager.Place(onOther, EffectOnEntity, other);
    manager.StopOnEntity(other);
    EXPECT_FALSE(manager.IsAlive(onOther));
    EXPECT_TRUE(manager.IsAlive(wound));
    other->Release();
}

TEST(EffectsOnModels, TheDeviceHandsOutTheEffectsAndDrawStepsThemByTheClock) {
    wkCore core({Folders::DataFolder(), Folders::UserFolder()});
    wkIEffectManager* manager = core.GetGraphicsDevice()->GetEffectManager();
    // The interface the game gets from the device is the core's own manager, so what is set
    // through one is seen through the other.
    ASSERT_EQ(manager, &core.Effects());
    size_t drawn = 0;
    core.Effects().SetRenderer(
        [&drawn](const std::vector<wkParticleSprite>& sprites) { drawn = sprites.size(); });
    // With the timer held, the time between draws comes from the Advance calls below, not from how
    // fast the test runs.
    core.GetTimer()->Hold();
    const int32_t puff = manager->Create("burst_mini_owner");
    manager->Place(puff, EffectAtPoint, wkPoint3{5.0f, 0.0f, 5.0f});
    manager->Start(puff);
    manager->Draw();
    EXPECT_EQ(drawn, 8u); // its burst
    core.GetTimer()->Advance(0.2);
    manager->Draw();
    // After 0.2 s all eight particles still live; after 0.4 s none does, and the effect has ended
    // with them.
    EXPECT_EQ(drawn, 8u);
    core.GetTimer()->Advance(0.2); // past the particles' life
    manager->Draw();
    EXPECT_EQ(drawn, 0u);
    EXPECT_FALSE(manager->IsAlive(puff));
}

TEST(EffectsOnModels, TheShippedDefinitionsAllRead) {
    Tests::LogCapture log;
    wkPathResolver data(Folders::DataFolder());
    Tests::ManualClock clock;
    wkEffectManager manager(data, clock);
    for (const char* name :
         {"WoundUnitShoot", "WoundUnitMelee", "BlastTank", "burst_mini_owner", "Rain", "Snow"})
        EXPECT_NE(manager.Create(name), kNoEffect) << name;
    // An empty list of words asks for warnings of any text, so a definition that reads with a
    // complaint fails too.
    EXPECT_TRUE(log.Matching(Log::Warning, {}).empty());
}

} // namespace
