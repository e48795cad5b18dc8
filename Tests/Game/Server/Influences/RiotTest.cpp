/*
 * Tests how a riot picks a target when it is applied, how it ends, and how its record refers to
 * the spared unit. Incite() builds the influence, and the tests then give it to the rioter
 * directly with AddInfluence, because Put() would leave no chance to set the spared unit.
 */
#include "Tests/Game/Server/Influences/InfluencesTest.h"

#include "Game/Server/Influences/kaInfluenceRiot.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Game/Common/Units/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Tests {
namespace {

class Riot : public InfluencesTest {
protected:
    // The shipped riot, sparing `spared`.
    std::unique_ptr<kaInfluenceItem> Incite(const kaServerUnit* spared) {
        std::unique_ptr<kaInfluenceItem> riot = Clone("Riot");
        // The cast to a reference throws std::bad_cast if the template yields another class, so a
        // wrong kind cannot pass unnoticed.
        dynamic_cast<kaInfluenceRiot&>(*riot).SetSparedUnit(spared);
        return riot;
    }

    kaServerUnit& rioter = Place("Soldier", *good, {60, 70});
};

TEST_F(Riot, TheOnlySoldierOfASideInTheSectorIsAttacked) {
    // The thug stands nearer than the victim, so choosing merely the closest enemy would fail the
    // test.
    Place("Thug", *evil, {62, 70}); // a fighter, but no soldier
    kaServerUnit& victim = Place("Soldier", *evil, {63, 71});
    ASSERT_TRUE(rioter.AddInfluence(Incite(nullptr), false));
    EXPECT_EQ(rioter.GetCurrentCommandType(), UnitCommandType::Shoot);
    EXPECT_EQ(rioter.GetShootTarget(), static_cast<int32_t>(victim.GetId()));
}

TEST_F(Riot, IsNotAppliedWithoutATarget) {
    // Each of the three other soldiers is ruled out: one is spared, one is neutral and one stands
    // 64 cells away.
    kaServerUnit& instigator = Place("Soldier", *evil, {62, 70});
    kaServerUnit& neutral = Place("Soldier", *good, {63, 70});
    neutral.SetSide(SideNeutral);
    Place("Soldier", *good, {60 + 64, 70}); // the next sector
    std::unique_ptr<kaInfluenceItem> riot = Incite(&instigator);
    EXPECT_FALSE(rioter.AddInfluence(std::move(riot), false));
    EXPECT_TRUE(Shown(rioter).empty());
}

TEST_F(Riot, AnAttackingRioterKeepsItsAttack) {
    Place("Soldier", *evil, {62, 70});
    // A possible target stands two cells away, so the refusal comes from the rioter's state.
    rioter.SetState(StateAttacking);
    EXPECT_FALSE(rioter.AddInfluence(Incite(nullptr), false));
}

TEST_F(Riot, EndsByClearingTheRiotersCommands) {
    Place("Soldier", *evil, {62, 70});
    ASSERT_TRUE(rioter.AddInfluence(Incite(nullptr), false));
    Tick(201); // the shipped riot lasts 20 s
    EXPECT_FALSE(rioter.HasInfluence("Riot"));
    EXPECT_EQ(rioter.GetCommandCount(), 0u);
}

// The record names the spared unit by id, and -1 once it has left the game.
TEST_F(Riot, ARecordSparesOnlyAUnitThatIsStillThere) {
    kaServerUnit& instigator = Place("Soldier", *evil, {62, 70});
    // With the instigator spared, this second soldier is the target without which the riot would
    // be refused.
    Place("Soldier", *evil, {63, 70});
    ASSERT_TRUE(rioter.AddInfluence(Incite(&instigator), false));
    kaInfluenceItem& riot = *rioter.GetInfluence(0);
    // The spared id is the last four bytes of the record. The record is written anew at each call,
    // so the result follows the instigator's removal.
    const auto sparedId = [&riot] {
        const std::vector<uint8_t> record = Record(riot);
        int32_t id = 0;
        std::memcpy(&id, record.data() + record.size() - sizeof id, sizeof id);
        return id;
    };
    EXPECT_EQ(sparedId(), static_cast<int32_t>(instigator.GetId()));
    server->RemoveUnit(static_cast<int32_t>(instigator.GetId()), false);
    EXPECT_EQ(sparedId(), -1);

    std::vector<uint8_t> record = Record(riot);
    const int32_t unknown = 9999;
    // Overwrites the trailing -1 with an id that no unit has, which the reader must reject.
    std::memcpy(record.data() + record.size() - sizeof unknown, &unknown, sizeof unknown);
    std::unique_ptr<kaInfluenceItem> read = Clone("Riot");
    MemoryStream stream(record);
    EXPECT_THROW(read->Serialize(stream), wkStreamExceptionReport);
    EXPECT_EQ(stream.GetErrorText(), "Cannot find unit, maybe savegame file or other game data is invalid");
}

} // namespace
} // namespace Tests
