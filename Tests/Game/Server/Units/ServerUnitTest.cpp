/*
 * Checks what a unit's own update does to its spirit, experience and health, and the rules for
 * changing side and for script variables. The fade tests shorten nothing: they run ticks of 0.1 s
 * past the round of 2 seconds and compare the value before and after. The conversion and variable
 * tests need no tick, since they call the unit directly.
 */
#include "Tests/Support/Simulation/UnitsTest.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

// Soldiers whose spirit drifts by 0.5 every round of 2 seconds, twice as fast while the side starves.
class SpiritFade : public UnitsTest {
protected:
    SpiritFade() : UnitsTest("<spiritfade value=\"0.5\"/><expgain passive=\"0.3\" active=\"1\"/>") {}

    // Initialised right after the base constructor, so the server and its players must exist by
    // then.
    kaServerUnit& soldier = Place("Soldier", *good, {60, 70});
};

struct FadeCase {
    float from;
    float food;
    float after; // one round
};

class SpiritRound : public SpiritFade, public testing::WithParamInterface<FadeCase> {};

// After 1.9 s nothing may have changed, and at 2.1 s exactly one round has passed. The step is not
// cut off at the middle: 49.9 becomes 50.4.
TEST_P(SpiritRound, DriftsTowardsTheMiddle) {
    const FadeCase c = GetParam();
    soldier.ChangeSpirit(c.from, 0);
    good->SetFood(c.food);
    Tick(19);
    EXPECT_FLOAT_EQ(soldier.GetSpirit(), c.from);
    Tick(2); // past 2.0 s of game time
    EXPECT_FLOAT_EQ(soldier.GetSpirit(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Rounds, SpiritRound,
                         testing::Values(FadeCase{50.0f, 200, 50.0f}, FadeCase{49.9f, 200, 50.4f},
                                         FadeCase{70.0f, 200, 69.5f}, FadeCase{70.0f, 0, 69.0f},
                                         FadeCase{0.2f, 0, 1.2f}));

TEST_F(SpiritFade, ARoundStartsAgainFromNothingAndTellsTheClientsOfEachWholeStep) {
    soldier.ChangeSpirit(70.0f, 0);
    // Drops the packets that setting the spirit has caused, so only those of the rounds are
    // counted.
    good->Forget();
    Tick(21 * 3); // three rounds, each on the first tick past 2 s
    EXPECT_FLOAT_EQ(soldier.GetSpirit(), 68.5f);
    // 70 -> 69.5 -> 69 -> 68.5: the whole part falls twice, and the client hears the rounded-up values.
    std::vector<float> told;
    for (const kaNetPacket& packet : good->Of(PackUnitAttribute)) {
        float value = 0;
        // The payload starts with four bytes of unit id, then a byte for the attribute, where 4 is
        // the spirit. The float after it is at offset 5 and not aligned, hence the memcpy.
        if (packet.GetPayload()[4] == 4) {
            std::memcpy(&value, packet.GetPayload() + 5, sizeof value);
            told.push_back(value);
        }
    }
    EXPECT_EQ(told, (std::vector<float>{70.0f, 69.0f}));
    // Three rounds of 0.3 each.
    EXPECT_FLOAT_EQ(soldier.GetExperience(), 0.9f); // passive gain while idle
}

TEST_F(SpiritFade, AUnitOfAMapScriptedSideNeitherFadesNorLearns) {
    soldier.SetScriptedOwner(true);
    soldier.ChangeSpirit(70.0f, 0);
    // Five seconds hold two full rounds, which would have brought an ordinary unit down to 69.
    Tick(50);
    EXPECT_FLOAT_EQ(soldier.GetSpirit(), 70.0f);
    EXPECT_FLOAT_EQ(soldier.GetExperience(), 0.0f);
}

struct ConversionCase {
    uint8_t side;
    float spirit;
    // The side the unit should change to, or -1 to stay.
    int32_t answer;
};

class SpiritConversion : public UnitsTest, public testing::WithParamInterface<ConversionCase> {};

TEST_P(SpiritConversion, CallsForASideByTheSpirit) {
    const ConversionCase c = GetParam();
    kaServerUnit& unit = Place("Soldier", *good, {60, 70});
    unit.SetSide(c.side);
    unit.ChangeSpirit(c.spirit, 0);
    EXPECT_EQ(unit.CheckSpiritConversion(), c.answer);
}

// Neutral turns evil at 40 and good at 60, but good falls back only at 59, so a unit near 60 does
// not flip to and fro. Even at 30 a good unit becomes neutral first and not evil at once.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, SpiritConversion,
    testing::Values(ConversionCase{SideNeutral, 40.5f, -1}, ConversionCase{SideNeutral, 40.0f, SideEvil},
                    ConversionCase{SideNeutral, 60.0f, SideGood},
                    ConversionCase{SideGood, 59.0f, SideNeutral}, ConversionCase{SideGood, 59.5f, -1},
                    ConversionCase{SideEvil, 60.0f, SideNeutral},
                    ConversionCase{SideGood, 30.0f, SideNeutral}, ConversionCase{SideGood, 70.0f, -1}));

TEST_F(UnitsTest, AUnitBelowNoHitPointsIsKilledOnceAndAtExactlyNoneIsNot) {
    kaServerUnit& unit = Place("Soldier", *good, {60, 70});
    unit.SetHealth(0);
    Tick(3);
    ASSERT_NE(Unit(unit.GetId()), nullptr);
    // Kept as a copy, because the reference to the unit is no longer valid once the unit is gone.
    const uint32_t id = unit.GetId();
    unit.SetHealth(-1);
    Tick(3);
    EXPECT_EQ(Unit(id), nullptr);
    EXPECT_EQ(good->FindUnit(static_cast<int32_t>(id)), nullptr);
    EXPECT_EQ(good->Of(PackUnitRemove).size(), 2u); // it dies, then it leaves
}

TEST_F(UnitsTest, VariablesAreKeptAndImportsAddOnlyNewNames) {
    kaServerUnit& unit = Place("Soldier", *good, {60, 70});
    unit.SetVar("mood", "calm");
    unit.ImportVars({{"mood", "angry"}, {"task", "guard"}});
    EXPECT_EQ(unit.GetVar("mood"), "calm");
    EXPECT_EQ(unit.GetVar("task"), "guard");
    EXPECT_EQ(unit.GetVar("missing"), "");
    UnitVariables out{{"task", "rest"}};
    // The export follows the same rule as the import: task is already there and stays "rest", and
    // only mood is added.
    unit.ExportVars(out);
    EXPECT_EQ(out, (UnitVariables{{"mood", "calm"}, {"task", "rest"}}));
}

} // namespace
} // namespace Tests
