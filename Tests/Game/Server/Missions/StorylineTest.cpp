// The story's missions as a player meets them: each is won by doing what its objectives ask, never by
// waiting, and lost by sounding the retreat; no run reports a script fault.
#include "MissionPlayer.h"

#include <algorithm>

namespace Tests {
namespace {

// Longer than any mission of the story is meant to take, in seconds of game time.
constexpr int kLongerThanAMission = 20 * 60;

// Ids of the texts that the missions show.
constexpr uint32_t kLampsLitHint = 61013;
constexpr uint32_t kLamplighterStarts = 61014;
constexpr uint32_t kWatchHouseTaken = 61031;

// Where the position of one id comes in the list, or the list's size when it is missing.
size_t Place(const std::vector<uint32_t>& ids, uint32_t id) {
    return static_cast<size_t>(std::find(ids.begin(), ids.end(), id) - ids.begin());
}

class LanternGate : public MissionPlayer {
protected:
    LanternGate() : MissionPlayer("lantern_gate.xml") {}
    // In the street under the great lantern.
    static constexpr NetPoint kUnderTheLantern{28, 28};
};

TEST_F(LanternGate, AWardenUnderTheLanternStartsTheLamplightersRoundAndHoldingItWins) {
    Begin();
    ASSERT_EQ(OwnUnits().size(), 3u);
    // The round has not begun while nobody stands under the lantern.
    EXPECT_FALSE(PlayFor(40));
    SendAllTo(kUnderTheLantern);
    ASSERT_FALSE(PlayFor(20)) << "the round takes its time once it starts";
    const std::vector<uint32_t> texts = Texts();
    ASSERT_LT(Place(texts, kLamplighterStarts), texts.size());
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
    EXPECT_LT(Place(Texts(), kWatchHouseTaken), Texts().size());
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
