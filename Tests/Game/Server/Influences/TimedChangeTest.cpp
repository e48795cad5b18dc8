/*
 * Tests influences that change one value of a unit and later give it back. The parameterised suite
 * runs the same three courses over every row of kCases: the time runs out, the item is carried, or
 * the influence is removed early. The second fixture holds the cases that fit no common pattern,
 * such as overlapping speed-ups, a unit without spirit, and composites. Both start from the
 * templates in kChanges.
 */
#include "Tests/Game/Server/Influences/InfluencesTest.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <gtest/gtest.h>

#include <functional>

namespace Tests {
namespace {

// Each changes one value of the unit for one second.
constexpr const char* kChanges = R"(
    <influence name="Armour" type="armor" multiplier="2" duration="1"/>
    <influence name="Plate" type="armor" amount="50" duration="1"/>
    <influence name="Strength" type="strength" amount="5" duration="1"/>
    <influence name="Hurry" type="speedup" amount="1.5" duration="1"/>
    <influence name="Hope" type="spirit" amount="10" duration="1"/>
    <influence name="Boost" type="hp" amount="20" duration="1"/>
)";

// One row of the table: which template to put on, how to read the value it changes, what that
// value should become, and which attribute the player is told of.
struct ChangeCase {
    const char* name;
    UnitAttribute told;
    // Filled from pointers to member functions, so that c.value(soldier) calls the getter on the
    // soldier.
    std::function<float(const kaServerUnit&)> value;
    std::function<float(float)> during; // from the value before
    bool givenBackWhenRemoved;
};

// GoogleTest finds this by its argument type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

const ChangeCase kCases[] = {
    {"Armour", UnitAttribute::Armour, &kaServerUnit::GetArmor, [](float v) { return v * 2; }, false},
    {"Plate", UnitAttribute::Armour, &kaServerUnit::GetArmor, [](float) { return 50.0f; }, false},
    {"Strength", UnitAttribute::Damage, &kaServerUnit::GetDamage, [](float v) { return v + 5; }, false},
    {"Hurry", UnitAttribute::SpeedFactor, &kaServerUnit::GetSpeedFactor, [](float) { return 1.5f; }, false},
    {"Hope", UnitAttribute::Spirit, &kaServerUnit::GetSpirit, [](float v) { return v + 10; }, true},
    {"Boost", UnitAttribute::HitPoints, &kaServerUnit::GetHealth, [](float v) { return v + 20; }, true},
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the one from InfluencesTest.
class TimedChange : public InfluencesTest, public testing::WithParamInterface<ChangeCase> {
protected:
    TimedChange() { Define(kChanges); }

    kaServerUnit& soldier = Place("Soldier", *good, {60, 70});
};

TEST_P(TimedChange, IsUndoneExactlyOnceWhenItsTimeEnds) {
    const ChangeCase& c = GetParam();
    const float before = c.value(soldier);
    ASSERT_TRUE(Put(soldier, c.name));
    Tick(5);
    EXPECT_FLOAT_EQ(c.value(soldier), c.during(before));
    EXPECT_TRUE(soldier.HasInfluence(c.name));
    Tick(6); // past one second
    EXPECT_FALSE(soldier.HasInfluence(c.name));
    EXPECT_FLOAT_EQ(c.value(soldier), before);
    Tick(30);
    EXPECT_FLOAT_EQ(c.value(soldier), before);
    // Exactly two messages, the change and its undoing; a second undoing would add a third. Plate,
    // for example, gives 50 and then the armour from before.
    EXPECT_EQ(Told(soldier, c.told), (std::vector<float>{c.during(before), before}));
}

TEST_P(TimedChange, OnACarriedItemHoldsUntilRemoved) {
    const ChangeCase& c = GetParam();
    const float before = c.value(soldier);
    ASSERT_TRUE(Put(soldier, c.name, true));
    // Three seconds, well past the duration of one second that would end the change on an
    // influence that is not carried.
    Tick(30);
    EXPECT_TRUE(soldier.HasInfluence(c.name));
    EXPECT_FLOAT_EQ(c.value(soldier), c.during(before));
}

// Only spirit and hit points are given back by an early removal; the other changes stay on the unit.
TEST_P(TimedChange, RemovedEarlyIsGivenBackOnlyBySpiritAndHitPoints) {
    const ChangeCase& c = GetParam();
    const float before = c.value(soldier);
    ASSERT_TRUE(Put(soldier, c.name));
    Tick(3);
    ASSERT_TRUE(soldier.RemoveInfluence(c.name));
    Tick(30);
    // Strength on a damage of d stays at d + 5 with one message; Hope on a spirit of s goes to s +
    // 10 and back to s, with two.
    const float after = c.givenBackWhenRemoved ? before : c.during(before);
    EXPECT_FLOAT_EQ(c.value(soldier), after);
    std::vector<float> told = {c.during(before)};
    if (c.givenBackWhenRemoved)
        told.push_back(before);
    EXPECT_EQ(Told(soldier, c.told), told);
}

// The row's name becomes the end of the test's name, so names in kCases must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Kinds, TimedChange, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class TimedChanges : public InfluencesTest {
protected:
    TimedChanges() { Define(kChanges); }

    kaServerUnit& soldier = Place("Soldier", *good, {60, 70});
};

TEST_F(TimedChanges, ASetArmourReturnsToItsValueAtApplyWhateverChangedItMeanwhile) {
    const float before = soldier.GetArmor();
    ASSERT_TRUE(Put(soldier, "Plate"));
    // The armour goes from its old value to 50, then to 7 here; the end restores the value saved
    // at apply and not the 7.
    soldier.SetArmor(7);
    Tick(15);
    EXPECT_FLOAT_EQ(soldier.GetArmor(), before);
}

TEST_F(TimedChanges, TheFirstSpeedUpToEndSetsTheNormalFactorBack) {
    Define(R"(<influence name="Quick" type="speedup" amount="1.5" duration="1"/>
              <influence name="Quicker" type="speedup" amount="2" duration="3"/>)");
    ASSERT_TRUE(Put(soldier, "Quick"));
    ASSERT_TRUE(Put(soldier, "Quicker"));
    // The later factor replaces the earlier one: 2, not 1.5 x 2 = 3.
    EXPECT_FLOAT_EQ(soldier.GetSpeedFactor(), 2.0f);
    // At 1.5 s Quick has ended and Quicker has half its 3 s left, yet the factor is already back
    // at 1.
    Tick(15);
    EXPECT_FLOAT_EQ(soldier.GetSpeedFactor(), 1.0f);
    EXPECT_TRUE(soldier.HasInfluence("Quicker"));
}

TEST_F(TimedChanges, SpiritOnAUnitWithoutSpiritChangesNothing) {
    kaServerUnit& car = Place("WatchCar", *good, {64, 70});
    ASSERT_EQ(car.GetTemplate()->spirit, 0);
    // Gives the car a spirit value although its template has none, so an unwanted change by Hope
    // would show as 40.
    car.ChangeSpirit(30, 0);
    ASSERT_TRUE(Put(car, "Hope"));
    Tick();
    EXPECT_FALSE(car.HasInfluence("Hope"));
    EXPECT_FLOAT_EQ(car.GetSpirit(), 30);
    EXPECT_TRUE(Told(car, UnitAttribute::Spirit).empty());
}

// A composite leaves its unit only in a tick in which all of its parts end, so the shipped ones give their
// parts one duration.
TEST_F(TimedChanges, TheShippedCompositesEndWithTheirParts) {
    for (const char* name : {"Perform", "Adrenaline", "Haste"}) {
        const float spirit = soldier.GetSpirit(), damage = soldier.GetDamage();
        ASSERT_TRUE(Put(soldier, name)) << name;
        // Shows that the composite did act; without this, one that did nothing would pass the
        // checks below.
        EXPECT_NE(soldier.GetSpeedFactor(), 1.0f) << name;
        // 20.1 s of game time, by which each of the three must have ended.
        Tick(201);
        EXPECT_FALSE(soldier.HasInfluence(name)) << name;
        EXPECT_FLOAT_EQ(soldier.GetSpirit(), spirit) << name;
        EXPECT_FLOAT_EQ(soldier.GetDamage(), damage) << name;
        EXPECT_FLOAT_EQ(soldier.GetSpeedFactor(), 1.0f) << name;
    }
}

} // namespace
} // namespace Tests
