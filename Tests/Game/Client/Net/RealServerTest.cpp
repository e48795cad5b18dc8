// The network client against the real server, whose ticks the test turns: from the connect through the
// lobby into a running game, where a move request walks a unit to its goal.
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Game/Client/Net/Support/RecordingSession.h"
#include "Tests/Support/Server/ServerTest.h"

#include "Engine/Api/wkICore.h"
#include "Game/Client/Net/clClientNet.h"

namespace {

using Tests::RecordingSession;

class RealServer : public Tests::ServerTest {
protected:
    // Connects the program's client, and turns ticks until it is in `wanted` or a while has passed.
    void ConnectAndAwait(ClientNetState wanted) {
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // to its own checks.
        ASSERT_TRUE(net->ConnectLocal(Listener()));
        TickUntil([&] { return net->GetState() == wanted; });
        ASSERT_EQ(net->GetState(), wanted);
    }

    // Server ticks, each followed by one frame of the client; at most kPatienceTicks of them.
    template <typename Done>
    void TickUntil(Done done) {
        // The condition is tested before each tick, so none is turned if it already holds. Running
        // out of ticks is not reported, which is why callers check the condition again afterwards.
        for (int tick = 0; tick < kPatienceTicks && !done(); ++tick) {
            Tick();
            net->Update();
        }
    }

    // The client's own units, as the session was told of them.
    std::vector<uint32_t> OwnUnits() const { return session.UnitsCreatedFor(net->GetLocalPlayerId()); }

    // A limit in ticks and not in seconds, so a slow machine gets as many turns as a fast one.
    static constexpr int kPatienceTicks = 600;

    // Declared before the client that is built on it, so it also outlives the client if members
    // are destroyed without TearDown().
    RecordingSession session;
    std::unique_ptr<clClientNet> net;

    void SetUp() override {
        // Has to come first: the client is built with the core that the base fixture provides.
        ServerTest::SetUp();
        net = std::make_unique<clClientNet>(session, Core());
    }
    void TearDown() override {
        // The client goes before the server and core it was using are taken down.
        net.reset();
        ServerTest::TearDown();
    }
};

TEST_F(RealServer, TheClientReachesTheLobbyAndHearsOfTheOtherPlayers) {
    ConnectAndAwait(ClientNetState::InLobby);
    EXPECT_EQ(session.localSlot, net->GetLocalPlayerId());
    EXPECT_EQ(session.mapFileName, "test.xml");
    EXPECT_EQ(session.players.at(net->GetLocalPlayerId()).name, "Player");

    Tests::TestClient& ben = Join("Ben");
    net->Update();
    ASSERT_TRUE(session.players.count(static_cast<uint8_t>(ben.GetId())));
    EXPECT_EQ(session.players[static_cast<uint8_t>(ben.GetId())].name, "Ben");

    EXPECT_TRUE(net->SendLobbyPlayer(net->GetLocalPlayerId(), 2, 8, "Player"));
    // One tick for the server to take the request and pass it on to Ben. The fields are then read
    // in packet order: the player's number, then the 2 and the 8 that were sent.
    Tick();
    kaNetPacket change = ben.Last(PackLobbyPlayer);
    EXPECT_EQ(change.ReadU8(), net->GetLocalPlayerId());
    EXPECT_EQ(change.ReadU8(), 2);
    EXPECT_EQ(change.ReadU8(), 8);
}

class PasswordGame : public RealServer {
protected:
    // A fixture's constructor runs before SetUp(), so the option is in place by the time the base
    // fixture sets up.
    PasswordGame() { options.password = "larch"; }
};

TEST_F(PasswordGame, TheRightPasswordLetsTheClientIn) {
    net->SetJoinPassword("larch");
    ConnectAndAwait(ClientNetState::InLobby);
}

TEST_F(PasswordGame, AWrongPasswordEndsTheConnectionBeforeTheLobby) {
    net->SetJoinPassword("oak");
    ASSERT_TRUE(net->ConnectLocal(Listener()));
    // Waits on the connection and not on the state, because a refused client stays in LoggingIn,
    // as checked below.
    TickUntil([&] { return !net->GetConnection()->IsConnected(); });
    EXPECT_FALSE(net->GetConnection()->IsConnected());
    EXPECT_EQ(net->GetState(), ClientNetState::LoggingIn);
    EXPECT_TRUE(session.players.empty());
}

class LocalGame : public RealServer {
protected:
    LocalGame() { options.localGame = true; }
};

TEST_F(LocalGame, TheLevelStartsTheGameRunsAndAMoveRequestWalksAUnitThere) {
    ConnectAndAwait(ClientNetState::InGame);
    // Compares the whole vector, so the level start must have been reported exactly once, and with
    // false.
    EXPECT_EQ(session.levelStarts, std::vector<bool>{false});
    // Entering the game and hearing of the first unit are separate reports, so both are awaited
    // before own[0] is used.
    TickUntil([&] { return session.gamesEntered > 0 && !OwnUnits().empty(); });
    ASSERT_EQ(session.gamesEntered, 1);
    const std::vector<uint32_t> own = OwnUnits();
    ASSERT_FALSE(own.empty());

    const NetPoint goal{50, 50};
    ASSERT_TRUE(net->SendUnitMoveRequest(own[0], 1, 1, goal, 0, 1));
    // Looks through every recorded stop, since other units, or this one elsewhere, may have
    // stopped too. The unit number is read before the point, and && keeps that order.
    const auto stoppedAtGoal = [&] {
        for (const auto& stop : session.Of(PackUnitStop)) {
            kaNetPacket packet = stop.Packet();
            if (packet.ReadU32() == own[0] && packet.ReadPoint() == goal)
                return true;
        }
        return false;
    };
    TickUntil(stoppedAtGoal);
    EXPECT_TRUE(stoppedAtGoal());
    EXPECT_FALSE(session.Of(PackUnitMove).empty());
    // The stop above is what the client was told; this compares it with where the server itself
    // has the unit.
    const UnitCell cell = Server().GetUnit(static_cast<int32_t>(own[0]))->GetCell();
    EXPECT_EQ(cell.x, goal.x);
    EXPECT_EQ(cell.y, goal.y);
    EXPECT_TRUE(net->GetConnection()->IsConnected());
}

TEST_F(LocalGame, AStopRequestHaltsAWalkingUnit) {
    ConnectAndAwait(ClientNetState::InGame);
    TickUntil([&] { return !OwnUnits().empty(); });
    const uint32_t unit = OwnUnits().at(0);
    ASSERT_TRUE(net->SendUnitMoveRequest(unit, 1, 1, {150, 150}, 0, 1));
    // Lets the unit walk for a few ticks before the stop is asked for, towards a goal chosen to be
    // still ahead of it.
    Tick(5);
    net->Update();
    ASSERT_TRUE(net->SendUnitStopRequest(unit));
    const auto stopped = [&] { return !session.Of(PackUnitStop).empty(); };
    TickUntil(stopped);
    ASSERT_TRUE(stopped());
    const UnitCell halted = Server().GetUnit(static_cast<int32_t>(unit))->GetCell();
    // Twenty more ticks would carry a walking unit on, so an unchanged cell shows that it halted.
    // The last check rules out that it stopped merely by arriving.
    Tick(20);
    const UnitCell later = Server().GetUnit(static_cast<int32_t>(unit))->GetCell();
    EXPECT_EQ(later.x, halted.x);
    EXPECT_EQ(later.y, halted.y);
    EXPECT_FALSE(halted.x == 150 && halted.y == 150);
}

} // namespace
