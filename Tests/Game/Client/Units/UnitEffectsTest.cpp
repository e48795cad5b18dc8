// The effects that belong to a unit, found and ended by name, and the animations of its abilities.
#include "UnitShowFixture.h"

#include "Engine/Api/wkIEffectManager.h"
#include "Engine/Api/wkIEntity.h"

namespace Tests {
namespace {

using UnitEffects = UnitShow;

constexpr UnitCell kHome{20, 20};
// PlayAbilityAnimation starts a clip from this state, which the test sets by hand.
constexpr uint32_t kPraying = 15;
// The state that PlayAbilityAnimation itself puts the unit in; the unit must leave it again
// without help from the test.
constexpr uint32_t kUsingAbility = 18;
// Seconds of the clip "pray" at the animation speed 1.
constexpr float kPrayLength = 3.0f;

TEST_F(UnitEffects, AnEffectIsFoundByNameWhileItLivesAndCountedUntilTheDeadArePruned) {
    wkIEffectManager& effects = *device->GetEffectManager();
    kaRenderableUnit& soldier = Place("Soldier", kGood, kHome);
    const int32_t first = effects.Create("Disease");
    const int32_t second = effects.Create("Disease");
    const int32_t smoke = effects.Create("BuildingSmoke");
    // A failed Create gives kNoEffect, so each handle is checked before it is started or handed to
    // the soldier.
    for (const int32_t effect : {first, second, smoke}) {
        ASSERT_NE(effect, kNoEffect);
        effects.Start(effect);
    }
    soldier.AddEffectHandle(first, "Disease");
    soldier.AddEffectHandle(second, "Disease");
    soldier.AddEffectHandle(smoke, "BuildingSmoke");
    EXPECT_EQ(soldier.FindEffectByName("Disease"), first);
    // Reset goes to the manager alone and the soldier is not told, so its list still holds the
    // dead handle: the search skips it, the count does not.
    effects.Reset(first);
    EXPECT_EQ(soldier.FindEffectByName("Disease"), second) << "a dead effect is passed over";
    EXPECT_EQ(soldier.CountEffectsByName("Disease"), 2) << "and counted until the pruning";
    effects.Reset(second);
    EXPECT_EQ(soldier.FindEffectByName("Disease"), kNoEffect);
    // Pruning drops both dead "Disease" entries at once, 2 to 0, and keeps the living smoke.
    soldier.PruneEffects();
    EXPECT_EQ(soldier.CountEffectsByName("Disease"), 0);
    EXPECT_EQ(soldier.CountEffectsByName("BuildingSmoke"), 1);

    // Stopping by name ends the effect and also takes its entry off the list, so the count is 0
    // with no pruning in between.
    soldier.StopEffectsByName("BuildingSmoke");
    EXPECT_FALSE(effects.IsAlive(smoke));
    EXPECT_EQ(soldier.CountEffectsByName("BuildingSmoke"), 0);
}

TEST_F(UnitEffects, TheEffectsOfAUnitThatGoesEndWithIt) {
    wkIEffectManager& effects = *device->GetEffectManager();
    kaRenderableUnit& soldier = Place("Soldier", kGood, kHome);
    const int32_t disease = effects.Create("Disease");
    ASSERT_TRUE(effects.Place(disease, EffectOnEntity, soldier.GetModel()));
    effects.Start(disease);
    soldier.AddEffectHandle(disease, "Disease");
    // The soldier must not be used after this call; the effect is looked up through the manager by
    // its handle. Even a removal that leaves a corpse ends it.
    Session().RemoveUnit(soldier.GetId(), clClientHandler::RemoveToCorpse, false);
    EXPECT_FALSE(effects.IsAlive(disease));
}

TEST_F(UnitEffects, AnAbilityAnimationPlaysOnlyFromRestOrPrayerAndOncePutsTheUnitToItsAbility) {
    kaRenderableUnit& soldier = Place("Soldier", kGood, kHome);
    // A count of 0 is a success with nothing to do, while a clip the model lacks is a failure.
    EXPECT_TRUE(soldier.PlayAbilityAnimation("pray", 0)) << "no animation asked for";
    EXPECT_FALSE(soldier.PlayAbilityAnimation("juggle", 1)) << "the model has none of that name";

    soldier.SetState(StateWalking);
    EXPECT_TRUE(soldier.PlayAbilityAnimation("pray", 1));
    EXPECT_EQ(soldier.GetState(), static_cast<uint32_t>(StateWalking)) << "a walker is not stopped";

    soldier.SetState(kPraying);
    EXPECT_TRUE(soldier.PlayAbilityAnimation("pray", 1));
    EXPECT_EQ(soldier.GetState(), kUsingAbility);
    // Once through, a tenth of a second short, at the model's pace.
    EXPECT_NEAR(soldier.abilityAnimTime, kPrayLength / soldier.GetModel()->GetAnimationSpeed() - 0.1f, 1e-3f);
    // At the speed 1 the clip counts for 3.0 - 0.1 = 2.9 seconds, and 31 frames of 0.1 allow 3.1.
    // The loop leaves as soon as the state changes.
    for (int frame = 0; frame < 31 && soldier.GetState() == kUsingAbility; ++frame)
        Frame(0.1);
    EXPECT_EQ(soldier.GetState(), 0u) << "back at rest once the animation has run";
}

} // namespace
} // namespace Tests
