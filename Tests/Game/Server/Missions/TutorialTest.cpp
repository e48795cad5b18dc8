// The Lantern Quarter tutorial on the test map: played alone, the first of the player's people to walk
// into the evil side's start in the far south-east block wins it; a game of two goes on.
#include "MissionPlayer.h"

namespace Tests {
namespace {

constexpr int kLongerThanTheTutorial = 20 * 60;
// The middle of the evil side's start.
constexpr NetPoint kFarBlock{116, 117};

class LanternQuarter : public MissionPlayer {
protected:
    LanternQuarter() : MissionPlayer("test.xml") {}
};

TEST_F(LanternQuarter, IsWonByWalkingIntoTheFarBlockAndNotByWaiting) {
    Begin();
    ASSERT_FALSE(OwnUnits().empty());
    EXPECT_FALSE(PlayFor(kLongerThanTheTutorial)) << "nobody walked";
    SendAllTo(kFarBlock);
    EXPECT_EQ(PlayFor(5 * 60), 1);
    EXPECT_TRUE(ScriptErrors().empty());
}

class LanternQuarterForTwo : public MissionPlayer {
protected:
    LanternQuarterForTwo() : MissionPlayer("test.xml") { options.localGame = false; }
};

TEST_F(LanternQuarterForTwo, AGameOfTwoIsNotWonThere) {
    TakePopulationSlot();
    player = &JoinAsHost("Warden");
    TestClient& other = Join("Ashen");
    PlayFromLobby(*player);
    ASSERT_FALSE(OwnUnits().empty());
    SendAllTo(kFarBlock);
    EXPECT_FALSE(PlayFor(5 * 60));
    EXPECT_TRUE(other.Of(PackGameOverText).empty());
    EXPECT_TRUE(ScriptErrors().empty());
}

} // namespace
} // namespace Tests
