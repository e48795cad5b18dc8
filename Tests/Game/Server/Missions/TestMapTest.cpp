// The test map's mission, which other tests play on: alone, the first of the player's people to walk into
// the evil side's start in the far south-east block wins it; a game of two goes on.
#include "MissionPlayer.h"

namespace Tests {
namespace {

constexpr int kLongerThanTheWalk = 20 * 60;
// The middle of the evil side's start.
constexpr NetPoint kFarBlock{116, 117};

class TestMapWalk : public MissionPlayer {
protected:
    TestMapWalk() : MissionPlayer("test.xml") {}
};

TEST_F(TestMapWalk, IsWonByWalkingIntoTheFarBlockAndNotByWaiting) {
    Begin();
    ASSERT_FALSE(OwnUnits().empty());
    EXPECT_FALSE(PlayFor(kLongerThanTheWalk)) << "nobody walked";
    SendAllTo(kFarBlock);
    EXPECT_EQ(PlayFor(5 * 60), 1);
    EXPECT_TRUE(ScriptErrors().empty());
}

class TestMapWalkForTwo : public MissionPlayer {
protected:
    TestMapWalkForTwo() : MissionPlayer("test.xml") { options.localGame = false; }
};

TEST_F(TestMapWalkForTwo, AGameOfTwoIsNotWonThere) {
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
