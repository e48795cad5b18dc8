/*
 * Follows influences that work over time, through the soldier's hit points and damage and through
 * the messages that the good player receives. A test puts an influence on the soldier, lets game
 * time run in ticks of a tenth of a second, and then compares the unit's state with the lists from
 * Told() and Shown(). Those lists are compared whole, so a message too many fails a test just as a
 * missing one does.
 */
#include "Tests/Game/Server/Influences/InfluencesTest.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Abilities/svrUnitBaseAbility.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tests {
namespace {

class DamageOverTime : public InfluencesTest {
protected:
    kaServerUnit& soldier = Place("Soldier", *good, {60, 70});

    // The game times at which the soldier lost hit points, until `seconds` have passed.
    std::vector<double> HarmTimes(double seconds) {
        // Health is compared around single ticks, so a recorded time is that of the tick's end,
        // and two losses within one tick would count once.
        std::vector<double> times;
        const double start = Now();
        while (Now() - start < seconds) {
            const float before = soldier.GetHealth();
            Tick();
            if (soldier.GetHealth() < before)
                times.push_back(Now() - start);
        }
        return times;
    }
};

TEST_F(DamageOverTime, PoisonHurtsEveryTwoSecondsAndEndsAfterFive) {
    const float health = soldier.GetHealth();
    ASSERT_TRUE(Put(soldier, "Poison"));
    // Doses fall at 2 s and 4 s; the next would be due at 6 s, after the poison's end.
    const std::vector<double> harm = HarmTimes(4.9);
    ASSERT_EQ(harm.size(), 2u);
    EXPECT_NEAR(harm[0], 2.0, 0.15);
    EXPECT_NEAR(harm[1], 4.0, 0.25);
    EXPECT_FLOAT_EQ(soldier.GetHealth(), health - 24); // the shipped poison takes 12 a time
    EXPECT_TRUE(soldier.HasInfluence("Poison"));

    Tick(3); // past 5 s
    EXPECT_FALSE(soldier.HasInfluence("Poison"));
    Tick(30);
    EXPECT_FLOAT_EQ(soldier.GetHealth(), health - 24);
    EXPECT_EQ(Told(soldier, UnitAttribute::HitPoints), (std::vector<float>{health - 12, health - 24}));
    const std::vector<std::pair<uint32_t, bool>> poisoned = {{2, true}, {2, false}};
    EXPECT_EQ(Shown(soldier), poisoned);
}

// A nurse asked to detox the wounded soldier, as the use-ability request asks, walks over and cures it
// before the first dose.
TEST_F(DamageOverTime, ADetoxEndsPoisonEarly) {
    kaServerUnit& nurse = Place("Nurse", *good, {63, 70});
    soldier.SetHealth(soldier.GetTemplate()->hitPoints - 10); // a detox only tends the wounded
    const float health = soldier.GetHealth();
    ASSERT_TRUE(Put(soldier, "Poison"));
    svrUnitBaseAbility* detox = nurse.GetAbility("Detox");
    ASSERT_TRUE(detox);
    detox->SetTargetUnit(&soldier);
    detox->SetOwner(&nurse);
    ASSERT_TRUE(detox->Start());
    // 19 ticks are 1.9 s, just short of the first dose at 2 s, so the health compared below must
    // be untouched.
    EXPECT_TRUE(TickUntil([&] { return !soldier.HasInfluence("Poison"); }, 19));
    Tick(50);
    EXPECT_FLOAT_EQ(soldier.GetHealth(), health);
    const std::vector<std::pair<uint32_t, bool>> cured = {{2, true}, {2, false}};
    EXPECT_EQ(Shown(soldier), cured);
}

TEST_F(DamageOverTime, HarmThatWouldLeaveNoHitPointsKillsTheUnit) {
    soldier.SetHealth(12); // exactly one dose
    // Kept because the unit is gone after its death, when the soldier reference may no longer be
    // used.
    const uint32_t id = soldier.GetId();
    ASSERT_TRUE(Put(soldier, "Poison"));
    EXPECT_TRUE(TickUntil([&] { return !Unit(id); }, 40));
}

TEST_F(DamageOverTime, TimeRunsOnACarriedItemToo) {
    Define(R"(<influence name="Burn" type="burningtouch" amount="1" timeinterval="1" duration="2"/>)");
    ASSERT_TRUE(Put(soldier, "Burn", true));
    Tick(25);
    EXPECT_FALSE(soldier.HasInfluence("Burn"));
    const std::vector<std::pair<uint32_t, bool>> burning = {{1, true}, {1, false}};
    EXPECT_EQ(Shown(soldier), burning);
}

TEST_F(DamageOverTime, DiseaseShowsHalfTheDamageUntilItEndsOrIsCured) {
    // The interval of 10 s is longer than the duration of 1 s, which keeps this test to the damage
    // value.
    Define(R"(<influence name="Fever" type="disease" amount="1" timeinterval="10" duration="1"/>)");
    const float damage = soldier.GetTemplate()->damage;
    ASSERT_TRUE(Put(soldier, "Fever"));
    Tick(15);
    EXPECT_FALSE(soldier.HasInfluence("Fever"));
    EXPECT_EQ(Told(soldier, UnitAttribute::Damage), (std::vector<float>{damage / 2, damage}));
    EXPECT_FLOAT_EQ(soldier.GetDamage(), damage);
    const std::vector<std::pair<uint32_t, bool>> diseased = {{0, true}, {0, false}};
    EXPECT_EQ(Shown(soldier), diseased);

    // A cure takes the shipped disease off long before its end.
    kaServerUnit& patient = Place("Soldier", *good, {64, 70});
    ASSERT_TRUE(Put(patient, "Disease"));
    Tick(5);
    ASSERT_TRUE(patient.RemoveInfluence("Disease"));
    Tick(5);
    // Told() and Shown() filter by unit id, so the first soldier's messages do not mix with the
    // patient's.
    EXPECT_EQ(Told(patient, UnitAttribute::Damage), (std::vector<float>{damage / 2, damage}));
    EXPECT_EQ(Shown(patient), diseased);
}

} // namespace
} // namespace Tests
