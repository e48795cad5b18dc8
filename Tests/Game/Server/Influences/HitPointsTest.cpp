/*
 * Covers influences of the "hp" kind: a capped heal, a periodic loss and a boost that is taken
 * back on removal. The fixture defines its own three templates, so the amounts are fixed here,
 * while the soldier's maximum is read from its unit template.
 */
#include "Tests/Game/Server/Influences/InfluencesTest.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Game/Common/Units/MemoryStream.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

class HitPoints : public InfluencesTest {
protected:
    HitPoints() {
        Define(R"(<influence name="Bandage" type="hp" amount="30" limitmax="1"/>
                  <influence name="Bleeding" type="hp" amount="-5" timeinterval="1" duration="3"/>
                  <influence name="Boost" type="hp" amount="20" duration="10"/>)");
    }

    kaServerUnit& soldier = Place("Soldier", *good, {60, 70});
    // Must stay declared after soldier, since members are initialised in that order and this one
    // reads from it.
    const float maximum = soldier.GetTemplate()->hitPoints;
};

TEST_F(HitPoints, AHealWithALimitStopsAtTheMaximumAndIsRefusedByAWholeUnit) {
    soldier.SetHealth(maximum - 10);
    ASSERT_TRUE(Put(soldier, "Bandage"));
    // 10 below the maximum plus 30 would be 20 above it; limitmax cuts the heal off at the
    // maximum.
    EXPECT_FLOAT_EQ(soldier.GetHealth(), maximum);
    Tick(50);
    EXPECT_TRUE(soldier.HasInfluence("Bandage")); // spent, it lies on the unit until removed

    EXPECT_FALSE(Put(soldier, "Bandage"));
    EXPECT_EQ(good->Messages(), (std::vector<uint32_t>{static_cast<uint32_t>(MessageId::FullHealth)}));
    EXPECT_EQ(Told(soldier, UnitAttribute::HitPoints), (std::vector<float>{maximum}));
}

TEST_F(HitPoints, APeriodicChangeGoesOnPastItsDurationUntilRemoved) {
    ASSERT_TRUE(Put(soldier, "Bleeding"));
    EXPECT_FLOAT_EQ(soldier.GetHealth(), maximum - 5);
    Tick(51); // a loss every second after the first
    // One loss came at once and five more in 5.1 s: 6 x 5 = 30. Stopping at the duration of 3 s
    // would have left fewer.
    EXPECT_FLOAT_EQ(soldier.GetHealth(), maximum - 30);
    ASSERT_TRUE(soldier.RemoveInfluence("Bleeding"));
    Tick(20);
    EXPECT_FLOAT_EQ(soldier.GetHealth(), maximum - 30);
}

TEST_F(HitPoints, ABoostTakenBackFromAUnitWithoutTheHitPointsForItKillsTheUnit) {
    ASSERT_TRUE(Put(soldier, "Boost"));
    soldier.SetHealth(15);
    const uint32_t id = soldier.GetId();
    // Taking back 20 from 15 leaves less than nothing.
    ASSERT_TRUE(soldier.RemoveInfluence("Boost"));
    EXPECT_TRUE(TickUntil([&] { return !Unit(id); }, 5));
}

// The boost is taken back from a unit that goes on, never from one that leaves the game or from a
// record that was never on a unit.
TEST_F(HitPoints, ABoostIsNotTakenBackFromAUnitThatLeavesTheGame) {
    ASSERT_TRUE(Put(soldier, "Boost"));
    ASSERT_TRUE(Put(soldier, "CrowdWorship")); // a spirit change, given back by a removal too
    const uint32_t id = soldier.GetId();
    // Clears the messages that applying the two influences caused, so any attribute message found
    // below would come from the removal.
    good->Forget();
    server->RemoveUnit(static_cast<int32_t>(id), false);
    ASSERT_FALSE(Unit(id));
    Tick(3);
    EXPECT_TRUE(good->Of(PackUnitAttribute).empty());
}

TEST_F(HitPoints, AHalfReadRecordLeavesTheUnitAlone) {
    ASSERT_TRUE(Put(soldier, "Boost"));
    const std::vector<uint8_t> record = Record(*soldier.GetInfluence(0));
    const float health = soldier.GetHealth();
    {
        // The inner block destroys the half-read influence before the checks, so that its
        // destruction is covered too.
        std::unique_ptr<kaInfluenceItem> read = Clone("Boost");
        MemoryStream cut(std::vector<uint8_t>(record.begin(), record.end() - 6));
        EXPECT_THROW(read->Serialize(cut), wkStreamException);
    }
    EXPECT_FLOAT_EQ(soldier.GetHealth(), health);
    EXPECT_EQ(soldier.GetInfluenceCount(), 1u);
}

} // namespace
} // namespace Tests
