/*
 * Checks a player's resources, statistics, units, life stories and saved record, mostly through
 * the values it holds and the packs sent to both sides. Resources and counts are brought up to
 * date by ticks, so the tests change a value, tick and then compare. The life stories come from a
 * catalogue that is shared by successive games, while a saved record refers to units that the
 * server's registry must already hold.
 */
#include "Game/Common/Catalogues/kaHistoriesManager.h"
#include "Game/Server/Core/svrServer.h"
#include "Tests/Game/Common/Units/MemoryStream.h"
#include "Tests/Support/Simulation/UnitsTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>

namespace Tests {
namespace {

class Player : public UnitsTest {};

TEST_F(Player, StartsWithTheSidesResourcesAndReportsThemOnItsFirstUpdate) {
    EXPECT_EQ(good->GetSpirit(), 50.0f);
    EXPECT_EQ(good->GetMoney(), 10000.0f);
    EXPECT_EQ(good->GetFood(), 200.0f);
    EXPECT_EQ(good->GetMaxCap(), 10);
    EXPECT_EQ(good->GetCap(), 0);
    EXPECT_EQ(good->GetSpiritMul(), 1.0f);
    EXPECT_EQ(good->GetFoodMul(), 4.0f);
    EXPECT_EQ(good->GetColor(), 0u);
    EXPECT_EQ(good->GetNativeZone(), -1);
    good->Forget();
    Tick(2);
    // Two ticks but one pack: the first update reports the resources, and without a change the
    // second has nothing to tell.
    ASSERT_EQ(good->Of(PackPlayerStats).size(), 1u);
    EXPECT_EQ(
        Bytes(good->Of(PackPlayerStats)[0]),
        (std::vector<uint8_t>{25,   0,    54,   0,    1,  0x00, 0x40, 0x1C, 0x46, 0x00, 0x00, 0x48, 0x42,
                              0x00, 0x00, 0x48, 0x43, 10, 0,    0,    0,    0,    0,    0,    0}));
}

// One change of money: dirty says whether a stats pack must follow, economy how many points the
// change adds to the statistics.
struct MoneyCase {
    float from, to;
    bool dirty;
    uint32_t economy;
};

class PlayerMoney : public UnitsTest, public testing::WithParamInterface<MoneyCase> {};

TEST_P(PlayerMoney, CountsWholeRisesOnly) {
    const MoneyCase c = GetParam();
    good->SetMoney(c.from);
    // Sends off the pack for the starting amount, so that only the second change is counted below.
    Tick();
    good->Forget();
    const uint32_t before = good->GetStatistics().economyScores;
    good->SetMoney(c.to);
    Tick();
    EXPECT_EQ(good->Of(PackPlayerStats).size(), c.dirty ? 1u : 0u);
    EXPECT_EQ(good->GetStatistics().economyScores - before, c.economy);
}

// From 10.2 to 10.9 the rise is below 1 and counts for nothing. From 10.9 to 12.5 it is 1.6 and
// gives 1 point, not the 2 between the whole parts 10 and 12. A fall is reported but takes no
// points away.
INSTANTIATE_TEST_SUITE_P(Changes, PlayerMoney,
                         testing::Values(MoneyCase{10.2f, 10.9f, false, 0}, MoneyCase{10.9f, 12.5f, true, 1},
                                         MoneyCase{12.5f, 3.0f, true, 0}));

TEST_F(Player, AColourIsToldOnceAndNoColourChangesNothing) {
    good->Forget();
    // The colour is 0 from the start, so this sends nothing; the repeated colour below sends
    // nothing either.
    good->SetColor(0);
    good->SetColor(0x87CEEB);
    good->SetColor(0x87CEEB);
    EXPECT_EQ(good->GetColor(), 0x87CEEBu);
    EXPECT_EQ(good->Of(PackPlayerColor).size(), 1u);
    EXPECT_EQ(evil->Of(PackPlayerColor).size(), 1u);
}

// The evil side's best spirit is its lowest, so its peak must not start at 0.
TEST_F(Player, TheSpiritPeakIsTheHighestForGoodAndTheLowestForEvil) {
    Place("Soldier", *good, {60, 70}).ChangeSpirit(62.5f, 0);
    Place("Thug", *evil, {120, 110}).ChangeSpirit(30.5f, 0);
    // The peaks are not taken on every tick: after 79 they still hold their starting values 0 and
    // 100, and by tick 81 the first sample is in.
    Tick(79);
    EXPECT_EQ(good->GetStatistics().spiritMax, 0u);
    EXPECT_EQ(evil->GetStatistics().spiritMax, 100u);
    Tick(2);
    // Halves go towards the side's better end: 62.5 is kept as 63 for good, 30.5 as 30 for evil.
    EXPECT_EQ(good->GetStatistics().spiritMax, 63u);
    EXPECT_EQ(evil->GetStatistics().spiritMax, 30u);
    EXPECT_EQ(good->GetStatistics().maxUnitsNum, 1u);
    EXPECT_EQ(good->GetStatistics().moneyAvg, 10000u);
}

TEST_F(Player, CountsItsUnitsAndFeedsThem) {
    Place("Soldier", *good, {60, 70});
    Place("Soldier", *good, {62, 70});
    Tick();
    EXPECT_EQ(good->GetCap(), 2);
    EXPECT_LT(good->GetFood(), 200.0f);
    // The starting 50 gives way to the average of the units.
    EXPECT_FLOAT_EQ(good->GetSpirit(), 60.0f);
}

TEST_F(Player, ANewUnitIsAnnouncedToEveryoneWithItsSideInItsSecondCreationByte) {
    good->Forget();
    evil->Forget();
    const kaServerUnit& soldier = Place("Soldier", *good, {60, 70});
    ASSERT_EQ(evil->Of(PackUnitCreate).size(), 1u);
    const std::vector<uint8_t> create = Bytes(evil->Of(PackUnitCreate)[0]);
    ASSERT_EQ(create.size(), 24u);
    EXPECT_EQ(create[4], 1);               // owner
    EXPECT_EQ(create[5], soldier.GetId()); // the id's low byte
    EXPECT_EQ(create[17], soldier.GetDirection());
    EXPECT_EQ(create[22], 3);
    EXPECT_EQ(create[23], 3);
    EXPECT_EQ(soldier.GetCreateFlagB(), SideGood);
    EXPECT_EQ(good->FindUnit(static_cast<int32_t>(soldier.GetId())), &soldier);
}

TEST_F(Player, AnUnknownTemplateMakesNoUnit) {
    const auto registered = server->GetUnits().size();
    EXPECT_EQ(good->CreateUnit(9999, 60, 70, -1, 0, -1, 0, 0, -1, -1, 3, 3), -1);
    EXPECT_EQ(server->GetUnits().size(), registered);
    EXPECT_TRUE(good->GetUnits().empty());
}

TEST_F(Player, ALifeStoryNeedsAKnownHeroOrSide) {
    EXPECT_EQ(PickHistory(SideGood, false, "Nobody Of That Name"), svrPlayer::kNoHistory);
    EXPECT_EQ(PickHistory(3, false, ""), svrPlayer::kNoHistory);
}

TEST_F(Player, StoriesAreGivenOnceWhileThePoolLastsAndThenRepeat) {
    Place("Soldier", *good, {60, 70}); // the histories are read on first use
    kaHistoriesManager& histories = kaHistories::Instance();
    // An index past the end gives one shared record, so its address marks the end when the stories
    // are counted.
    const UnitHistoryRecord* pastEnd = &histories.GetHistory(SideGood, UINT32_MAX, false, false);
    uint32_t stories = 0;
    while (&histories.GetHistory(SideGood, stories, false, false) != pastEnd)
        ++stories;
    ASSERT_GT(stories, 0u);
    const kaArray<int32_t>& pool = histories.GetPool(kaHistoriesManager::MaleGood);
    // A copy is needed because each draw takes its story out of the pool.
    std::vector<int32_t> left(pool.begin(), pool.end());
    std::vector<int32_t> drawn;
    for (size_t i = 0; i < left.size(); ++i)
        drawn.push_back(PickHistory(SideGood, false, ""));
    std::sort(left.begin(), left.end());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, left);
    EXPECT_TRUE(pool.IsEmpty());
    // With the pool empty, stories may repeat, but the index must still name an existing one.
    for (uint32_t i = 0; i < 2 * stories; ++i)
        EXPECT_LT(static_cast<uint32_t>(PickHistory(SideGood, false, "")), stories);
}

// The catalogue outlives the game, as in a program that plays one game after another.
TEST_F(Player, TheNextGameGivesEveryStoryOnceAgain) {
    Place("Soldier", *good, {60, 70}); // the histories are read on first use
    kaHistoriesManager& histories = kaHistories::Instance();
    const kaArray<int32_t>& pool = histories.GetPool(kaHistoriesManager::MaleGood);
    // Drains the pool, so that the next game can pass only if it fills the pool again.
    while (!pool.IsEmpty())
        PickHistory(SideGood, false, "");

    server->Release();
    ASSERT_NE(MakeServer(), nullptr);
    const UnitHistoryRecord* pastEnd = &histories.GetHistory(SideGood, UINT32_MAX, false, false);
    std::vector<int32_t> drawn;
    // The size of drawn is also the index that is probed, so the loop draws exactly as many times
    // as there are stories.
    while (&histories.GetHistory(SideGood, static_cast<uint32_t>(drawn.size()), false, false) != pastEnd)
        drawn.push_back(PickHistory(SideGood, false, ""));
    // Keeps the comparison from passing on an empty or nearly empty catalogue.
    ASSERT_GT(drawn.size(), 2u);
    std::sort(drawn.begin(), drawn.end());
    std::vector<int32_t> every(drawn.size());
    std::iota(every.begin(), every.end(), 0);
    EXPECT_EQ(drawn, every);
}

TEST_F(Player, ItsRecordReadsBackIntoAPlayerOfTheSavedGame) {
    kaServerUnit& soldier = Place("Soldier", *good, {60, 70});
    good->SetMoney(1234.5f);
    good->SetColor(0x102030);
    good->GetStatistics().killed = 7;
    good->GetStatistics().gameTime = 61.5f;
    Tick(3);
    MemoryStream written;
    good->Serialize(written);

    MemoryStream reading(written.Bytes());
    svrPlayer loaded(*server, svrPlayer::ForLoading{});
    loaded.Serialize(reading);
    // Nothing may be left over: reading must consume exactly what writing produced.
    EXPECT_EQ(reading.Left(), 0u);
    EXPECT_EQ(loaded.GetId(), 1);
    EXPECT_EQ(loaded.GetSide(), SideGood);
    EXPECT_EQ(loaded.GetMoney(), 1234.5f);
    EXPECT_EQ(loaded.GetColor(), 0x102030u);
    EXPECT_EQ(loaded.GetStatistics().killed, 7u);
    EXPECT_EQ(loaded.GetStatistics().gameTime, 61.5f);
    // The record names units by id, and loading finds the very same object in the server's
    // registry.
    EXPECT_EQ(loaded.FindUnit(static_cast<int32_t>(soldier.GetId())), &soldier);
}

// The registry owns the units; a failed read must leave them to it.
TEST_F(Player, ARecordNamingAnUnknownUnitFailsAndDeletesNothing) {
    const kaServerUnit& kept = Place("Soldier", *good, {60, 70});
    // Only the id is kept, as the unit itself is gone before the record is read.
    const uint32_t gone = Place("Soldier", *good, {62, 70}).GetId();
    MemoryStream written;
    good->Serialize(written);
    server->RemoveUnit(static_cast<int32_t>(gone), false);

    MemoryStream reading(written.Bytes());
    svrPlayer loaded(*server, svrPlayer::ForLoading{});
    EXPECT_THROW(loaded.Serialize(reading), wkStreamExceptionReport);
    EXPECT_EQ(reading.GetErrorText(), "Cannot find unit, maybe savegame file or other game data is invalid");
    // One of the two units is still known, yet the failed load must not keep even that one.
    EXPECT_TRUE(loaded.GetUnits().empty());
    EXPECT_EQ(Unit(kept.GetId()), &kept);
}

} // namespace
} // namespace Tests

namespace Tests {
namespace {

// On its first update, takes another unit out of the game.
class RemovingCommand final : public svrUnitBaseCommand {
public:
    RemovingCommand(kaServerUnit& unit, uint32_t victim, int& updates)
        : svrUnitBaseCommand(unit), victim(victim), updates(updates) {}

    bool Update() override {
        if (++updates == 1)
            Server().RemoveUnit(static_cast<int32_t>(victim), false);
        // Never finished, so the command is updated again when the walk restarts.
        return false;
    }

private:
    uint32_t victim;
    int& updates;
};

TEST_F(Player, AUnitRemovedDuringTheWalkRestartsItAndEachUnitCountsOnce) {
    kaServerUnit& first = Place("Soldier", *good, {60, 70});
    Place("Soldier", *good, {62, 70});
    const uint32_t last = Place("Soldier", *good, {64, 70}).GetId();
    int updates = 0;
    first.QueueCommand(std::make_unique<RemovingCommand>(first, last, updates));
    Tick();
    EXPECT_EQ(updates, 2); // the walk started again at the first unit
    // The restart must discard the partial count; counting the first soldier in both passes would
    // give 3.
    EXPECT_EQ(good->GetCap(), 2);
    EXPECT_EQ(good->GetUnits().size(), 2u);
}

TEST_F(Player, AVehicleWithoutCrewCrawls) {
    kaServerUnit& car = Place("WatchCar", *good, {60, 70});
    good->Forget();
    car.UpdateCrewBonus();
    EXPECT_FLOAT_EQ(car.GetSpeedFactor(), 0.5f);
    EXPECT_FLOAT_EQ(car.GetCrewFireFactor(), 0.1f);
    // The factors are 0.5 and 0.1 and not 0, but without a crew the car may not move at all.
    EXPECT_FALSE(car.CanMove());
    // The enemy's packs were not dropped before, so this one is the only attribute pack since the
    // car was placed, although two factors changed.
    ASSERT_EQ(evil->Of(PackUnitAttribute).size(), 1u);
    EXPECT_EQ(evil->Of(PackUnitAttribute)[0].GetPayload()[4], 7); // the speed factor
}

} // namespace
} // namespace Tests
