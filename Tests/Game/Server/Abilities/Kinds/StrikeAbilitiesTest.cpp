/*
 * Throws fireballs from one warlock to check their damage by distance, the sparing of its own side
 * and the limit of their reach. The fixture places the warlock at {40, 90} before each test, and
 * the distances in the tests are counted from there or from the struck cell.
 */
#include "Tests/Game/Server/Abilities/Kinds/AbilityFixture.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

class Strikes : public AbilityFixture {
protected:
    // A warlock of the evil side with a fireball of the shipped, default numbers.
    kaServerUnit& warlock = Place("Warlock", *evil, {40, 90});
    const UnitCell target = {60, 96};
};

TEST_F(Strikes, AFireballHurtsFromItsCellToTheEdgeOfItsAreaAndSparesItsOwnSide) {
    kaServerUnit& atCell = Place("Soldier", *good, target);
    kaServerUnit& tenAway = Place("Soldier", *good, {70, 96});
    kaServerUnit& twentyAway = Place("Soldier", *good, {80, 96});
    kaServerUnit& comrade = Place("Soldier", *evil, {61, 96});
    // Stands for all three good soldiers, who come from the same template and are unhurt so far.
    const float full = atCell.GetHealth();
    const float comradeHealth = comrade.GetHealth();

    Use(warlock, "Fireball", target);

    // The damage is 80 on the struck cell, 60 ten cells away and none at twenty. The comrade, just
    // one cell off, is spared for its side and not for its distance.
    EXPECT_FLOAT_EQ(full - atCell.GetHealth(), 80);
    EXPECT_FLOAT_EQ(full - tenAway.GetHealth(), 60);
    EXPECT_FLOAT_EQ(twentyAway.GetHealth(), full);
    EXPECT_FLOAT_EQ(comrade.GetHealth(), comradeHealth);
    const std::vector<EffectMessage> shown = Effects(*good, PackAbilityEffectStart);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].effect, "Fireball");
    EXPECT_EQ(shown[0].cell, (NetPoint{60, 96}));
    EXPECT_FALSE(Ability(warlock, "Fireball").IsReady());
}

TEST_F(Strikes, AFireballReachesExactlyItsShootingDistanceAndNoFurther) {
    // Both cells share the warlock's column, so the distance is the difference in y: 191 - 90 =
    // 101 is refused and 190 - 90 = 100 is allowed. The refusal leaves the ability ready, so the
    // same warlock can throw again.
    Use(warlock, "Fireball", UnitCell{40, 191});
    EXPECT_TRUE(Ability(warlock, "Fireball").IsReady());
    EXPECT_TRUE(Effects(*good, PackAbilityEffectStart).empty());
    Use(warlock, "Fireball", UnitCell{40, 190});
    EXPECT_FALSE(Ability(warlock, "Fireball").IsReady());
}

} // namespace
} // namespace Tests
