// The story's missions as a player meets them: each is won by doing what its objectives ask, never by
// waiting, and lost by sounding the retreat; no run reports a script fault.
#include "MissionPlayer.h"

#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>

namespace Tests {
namespace {

// Longer than any mission of the story is meant to take, in seconds of game time.
constexpr int kLongerThanAMission = 20 * 60;

// The slot of the Ashen Court's scripted side, after the population and the player.
constexpr uint8_t kAshenCourt = 2;

// Ids of the texts that the missions show.
constexpr uint32_t kLampsLitHint = 61013;
constexpr uint32_t kLamplighterStarts = 61014;
constexpr uint32_t kWatchHouseTaken = 61031;
constexpr uint32_t kCourtMoves = 61032;
// Ember Row's secondary objective.
constexpr uint32_t kLoseNobody = 61023;
constexpr uint32_t kCourtAtTheDoor = 61033;

// Where the position of one id comes in the list, or the list's size when it is missing.
size_t Place(const std::vector<uint32_t>& ids, uint32_t id) {
    return static_cast<size_t>(std::find(ids.begin(), ids.end(), id) - ids.begin());
}

class LanternGate : public MissionPlayer {
protected:
    LanternGate() : MissionPlayer("lantern_gate.xml") {}
    // In the street under the great lantern.
    static constexpr NetPoint kUnderTheLantern{28, 28};

    // Where the server has the patrol's unit now; the lantern's row once it has fallen.
    NetPoint PatrolCell(const Seen& unit) const {
        const kaServerUnit* found = Server().GetUnit(static_cast<int32_t>(unit.id));
        return found ? NetPoint{found->GetCell().x, found->GetCell().y} : kUnderTheLantern;
    }
};

TEST_F(LanternGate, AWardenUnderTheLanternStartsTheLamplightersRoundAndHoldingItWins) {
    Begin();
    ASSERT_EQ(OwnUnits().size(), 3u);
    const std::vector<Seen> patrol = UnitsOf(kAshenCourt, false);
    ASSERT_EQ(patrol.size(), 1u);
    // The round has not begun while nobody stands under the lantern, and the patrol waits.
    EXPECT_FALSE(PlayFor(40));
    EXPECT_EQ(PatrolCell(patrol[0]), patrol[0].cell);
    SendAllTo(kUnderTheLantern);
    ASSERT_FALSE(PlayFor(20)) << "the round takes its time once it starts";
    const std::vector<uint32_t> texts = Texts();
    ASSERT_LT(Place(texts, kLamplighterStarts), texts.size());
    const NetPoint struck = PatrolCell(patrol[0]);
    EXPECT_LT(struck.y, patrol[0].cell.y - 5) << "the patrol strikes at the lantern, or fell on the way";
    EXPECT_EQ(PlayFor(30), 1);
    EXPECT_LT(Place(texts, kLamplighterStarts), Place(Texts(), kLampsLitHint));
    EXPECT_TRUE(ScriptErrors().empty());
}

class EmberRow : public MissionPlayer {
protected:
    EmberRow() : MissionPlayer("ember_row.xml") {}
    // Before the old watch house's door, at the south end of the row.
    static constexpr NetPoint kWatchHouseDoor{19, 44};
};

TEST_F(EmberRow, AWardenAtTheOldWatchHouseDoorWinsTheRow) {
    Begin();
    ASSERT_EQ(OwnUnits().size(), 3u);
    SendAllTo(kWatchHouseDoor);
    EXPECT_EQ(PlayFor(120), 1);
    EXPECT_EQ(ObjectiveStates(kLoseNobody), std::vector<uint8_t>{1}) << "all three reached it";
    EXPECT_LT(Place(Texts(), kWatchHouseTaken), Texts().size());
    EXPECT_TRUE(ScriptErrors().empty());
}

TEST_F(EmberRow, TheAshenCourtMakesForTheDoorAndTakesTheRowFromAPlayerWhoWaits) {
    Begin();
    EXPECT_FALSE(PlayFor(15));
    EXPECT_EQ(Place(Texts(), kCourtMoves), Texts().size()) << "the thugs wait twenty seconds";
    EXPECT_EQ(PlayFor(120), 0);
    const std::vector<uint32_t> texts = Texts();
    EXPECT_LT(Place(texts, kCourtMoves), Place(texts, kCourtAtTheDoor));
    EXPECT_LT(Place(texts, kCourtAtTheDoor), texts.size());
    EXPECT_TRUE(ScriptErrors().empty());
}

// Every mission of the story, played by one who does nothing or one who sounds the retreat.
class StoryMission : public MissionPlayer, public testing::WithParamInterface<const char*> {
protected:
    StoryMission() : MissionPlayer(GetParam()) {}
};

TEST_P(StoryMission, APlayerWhoDoesNothingDoesNotWin) {
    Begin();
    EXPECT_NE(PlayFor(kLongerThanAMission), 1);
    EXPECT_FALSE(OwnUnits().empty());
    EXPECT_TRUE(ScriptErrors().empty());
}

TEST_P(StoryMission, SoundingTheRetreatLosesIt) {
    Begin();
    PressNumpad(0);
    EXPECT_EQ(PlayFor(5), 0);
    EXPECT_TRUE(ScriptErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(Story, StoryMission, testing::Values("lantern_gate.xml", "ember_row.xml"));

} // namespace
} // namespace Tests
