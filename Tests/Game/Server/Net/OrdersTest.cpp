// Orders over the wire: a client's request moves its own unit, and only its own.
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Support/Server/ServerTest.h"

#include <limits>

namespace {

using Tests::TestClient;

class Orders : public Tests::ServerTest {
protected:
    // The first unit that the client's player was given at the start.
    uint32_t FirstUnitOf(const TestClient& client) const {
        // Each create packet begins with the owner's id, followed by the unit's. The search reads
        // what the client has recorded, so it has to run before Forget clears the record.
        for (const auto& received : client.Of(PackUnitCreate)) {
            kaNetPacket packet = received.Packet();
            if (packet.ReadU8() == client.GetId())
                return packet.ReadU32();
        }
        // ADD_FAILURE marks the test as failed but does not leave the function, so a value still
        // has to be returned.
        ADD_FAILURE() << "no unit of player " << client.GetId();
        return 0;
    }

    // The result is dereferenced unchecked, so the id has to be that of a unit the server still
    // holds.
    const kaServerUnit& Unit(uint32_t id) const { return *Server().GetUnit(static_cast<int32_t>(id)); }

    static constexpr NetPoint kGoal{50, 70};
};

TEST_F(Orders, AMoveRequestWalksTheUnitToItsGoal) {
    TestClient& good = JoinAsHost("Good");
    PlayFromLobby(good);
    const uint32_t soldier = FirstUnitOf(good);
    good.Forget();

    good.MoveRequest(soldier, kGoal);
    Tick();
    ASSERT_EQ(good.Count(PackUnitMove), 1u);
    // Only a stop from a later tick counts as the arrival; one sent while the order was being
    // taken up does not.
    const uint32_t ordered = Ticks();
    const auto stoppedSince = [&] {
        for (const auto& stop : good.Of(PackUnitStop))
            if (stop.tick > ordered)
                return true;
        return false;
    };
    // The bound ends the test if the unit never arrives, and the check after the loop then tells
    // that case from a stop at the wrong cell.
    for (int tick = 0; tick < 600 && !stoppedSince(); ++tick)
        Tick();
    EXPECT_TRUE(stoppedSince());
    EXPECT_EQ(Unit(soldier).GetCell(), (UnitCell{kGoal.x, kGoal.y}));
}

TEST_F(Orders, AnotherPlayersRequestMovesNothing) {
    TestClient& good = JoinAsHost("Good");
    TestClient& evil = Join("Evil");
    PlayFromLobby(good);
    const uint32_t soldier = FirstUnitOf(good);
    const UnitCell before = Unit(soldier).GetCell();
    good.Forget();

    evil.MoveRequest(soldier, kGoal);
    // Twenty ticks give a wrongly accepted order time to show as a move.
    Tick(20);
    EXPECT_EQ(good.Count(PackUnitMove), 0u);
    EXPECT_EQ(Unit(soldier).GetCell(), before);
    EXPECT_TRUE(evil.IsConnected()) << "a refused order costs nothing";
}

TEST_F(Orders, APauseHoldsTheGameForEverybodyUntilItIsLifted) {
    TestClient& good = JoinAsHost("Good");
    TestClient& evil = Join("Evil");
    PlayFromLobby(good);
    // The same request both pauses and resumes: the first one brings speed 0 and the second brings
    // 1. Each answer names the player who asked, though the other player is the host.
    for (const float expected : {0.0f, 1.0f}) {
        good.Forget();
        evil.Forget();
        evil.PauseRequest();
        Tick();
        for (TestClient* client : {&good, &evil}) {
            kaNetPacket speed = client->Last(PackGameSpeed);
            EXPECT_EQ(speed.ReadFloat(), expected);
            EXPECT_EQ(speed.ReadU8(), evil.GetId());
        }
    }
    EXPECT_DOUBLE_EQ(Server().GetGameTimer().GetSpeed(), 1.0);
}

// The pause goes to everybody who is still there; a player whose connection went in the same tick is
// nothing the one who paused did.
TEST_F(Orders, APauseWhileAnotherPlayerLeavesKeepsThePlayerWhoPaused) {
    TestClient& good = JoinAsHost("Good");
    TestClient& evil = Join("Evil");
    PlayFromLobby(good);
    good.Forget();
    // No tick runs between the leave and the pause, so the server meets both in the same one.
    evil.Leave();
    good.PauseRequest();
    Tick(2);
    EXPECT_TRUE(good.IsConnected());
    EXPECT_TRUE(good.DisconnectReasons().empty());
    EXPECT_EQ(good.Last(PackGameSpeed).ReadFloat(), 0.0f);
    EXPECT_EQ(good.Count(PackPlayerLeft), 1u);
    EXPECT_TRUE(Server().IsPaused());
}

TEST_F(Orders, ASpeedRequestWithoutCheatsChangesNothing) {
    TestClient& good = JoinAsHost("Good");
    PlayFromLobby(good);
    good.Forget();
    good.GameSpeedRequest(4.0f);
    // NaN equals nothing, itself included, so the comparison of the timer's speed below would fail
    // if it had got through.
    good.GameSpeedRequest(std::numeric_limits<float>::quiet_NaN());
    Tick();
    EXPECT_EQ(good.Count(PackGameSpeed), 0u);
    EXPECT_DOUBLE_EQ(Server().GetGameTimer().GetSpeed(), 1.0);
    EXPECT_TRUE(good.IsConnected());
}

} // namespace
