// A running game on a far end that the test plays: the world packets of a server step wait for the
// step's tick and then reach the session together, in the order they came.
#include "Tests/Game/Client/Net/Support/ClientFixture.h"

#include <cmath>
#include <limits>

namespace {

using Tests::Frame;
using Tests::ScriptedServer;

// Plays the server's side of a running game and checks when each packet reaches the session. World
// packets are queued as they come and run in order when PackTick arrives; sounds, visited areas,
// pings and chat do not wait. A packet that fails during the tick closes the connection and the
// packets after it are not run. Each test starts inside a level, and those that need another state
// call Restart first.
class GameQueue : public Tests::ClientFixture {
protected:
    // The base fixture has to be set up first, because EnterLevel plays the login and level start
    // on its client.
    void SetUp() override {
        ClientFixture::SetUp();
        EnterLevel();
    }

    // Builds a complete move packet in which only the unit differs. The id is the first field, so
    // a test can read it back to tell the moves apart.
    static Frame Move(uint32_t unitId) {
        Frame move(PackUnitMove);
        move.U32(unitId).U8(0).Cell({10, 10}).F32(1.0f).U16(0).U8(0);
        return move;
    }
};

TEST_F(GameQueue, NothingReachesTheSessionBeforeTheTick) {
    Feed(Move(1));
    Feed(Frame(PackUnitStop).U32(2).Cell({12, 10}));
    Feed(Frame(PackUnitRemove).U8(1).U32(1).U8(0));
    EXPECT_TRUE(session.world.empty());
    // Three packets wait. The tick runs them and is not kept in the queue itself.
    EXPECT_EQ(net->GetQueuedCount(), 3u);

    Feed(Frame(PackTick));
    EXPECT_EQ(session.WorldTypes(), (std::vector<PacketType>{PackUnitMove, PackUnitStop, PackUnitRemove}));
    EXPECT_EQ(net->GetQueuedCount(), 0u);
    EXPECT_EQ(session.world[0].Packet().ReadU32(), 1u);
}

// The move is fed first yet arrives last: the sound and the areas pass it at once, and it waits
// for the tick.
TEST_F(GameQueue, SoundsAndTheVisitedAreasTakeNoTurnInTheQueue) {
    Feed(Move(1));
    Feed(Frame(PackPlaySound).U32(0).F32(0).F32(0).F32(0).Text("bell").U32(0xFFFFFFFF).U32(0xFFFFFFFF));
    Feed(Frame(PackFogOfWar).U8(1).U32(2).U32(2).U32(2).U8(1).U8(4));
    EXPECT_EQ(session.WorldTypes(), (std::vector<PacketType>{PackPlaySound, PackFogOfWar}));
    Feed(Frame(PackTick));
    EXPECT_EQ(session.WorldTypes(), (std::vector<PacketType>{PackPlaySound, PackFogOfWar, PackUnitMove}));
}

// The unknown packet waits like the others and fails when its turn comes. Move 1 has run by then
// and stays, move 2 never does, and no disconnect reason is recorded.
TEST_F(GameQueue, ATickThatFailsKeepsWhatRanAndClosesTheConnection) {
    // 14 is no packet of a running game.
    FeedBytes(Move(1).Bytes());
    FeedBytes(Frame(static_cast<PacketType>(14)).U32(0).Bytes());
    FeedBytes(Move(2).Bytes());
    Feed(Frame(PackTick));
    EXPECT_EQ(session.WorldTypes(), std::vector<PacketType>{PackUnitMove});
    EXPECT_FALSE(IsConnected());
    EXPECT_EQ(net->GetDisconnectReason(), clDisconnectReason::None);
}

TEST_F(GameQueue, APacketThatTheSessionRefusesFailsTheTick) {
    // Makes the recording session turn down this packet type, so the failure comes from the
    // session and not from the packet.
    session.refused = PackUnitStop;
    Feed(Frame(PackUnitStop).U32(2).Cell({12, 10}));
    Feed(Frame(PackTick));
    EXPECT_FALSE(IsConnected());
}

TEST_F(GameQueue, AReadBeyondAQueuedPacketEmptiesTheQueue) {
    Feed(Move(1));
    // The body stops after the speed, while a whole packet of this type has two more bytes.
    // Reading them runs past the end, so the second move is thrown away with the queue.
    Feed(Frame(PackGameSpeed).F32(2.0f));
    Feed(Move(2));
    Feed(Frame(PackTick));
    EXPECT_EQ(session.WorldTypes(), std::vector<PacketType>{PackUnitMove});
    EXPECT_EQ(net->GetQueuedCount(), 0u);
    EXPECT_FALSE(IsConnected());
}

// Speeds from 0 to 1000 are taken, both ends included. 1000.5, infinity and NaN close the
// connection.
TEST_F(GameQueue, OnlyASaneGameSpeedReachesTheSession) {
    struct Case {
        float speed;
        bool taken;
    };
    // Every ordered comparison with NaN is false, so a check that only looks for values too small
    // or too large would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    for (const Case& test : {Case{2.0f, true}, Case{0.0f, true}, Case{1000.0f, true}, Case{1000.5f, false},
                             Case{infinity, false}, Case{nan, false}}) {
        // A refused speed closes the connection, so each case needs a fresh one.
        Restart();
        EnterLevel();
        // 7 is none of the tested speeds, so finding it afterwards shows that the refused value
        // was not stored.
        session.gameSpeed = 7.0f;
        Feed(Frame(PackGameSpeed).F32(test.speed).U8(1).U8(0));
        Feed(Frame(PackTick));
        EXPECT_EQ(IsConnected(), test.taken) << test.speed;
        if (test.taken)
            EXPECT_EQ(session.gameSpeed, test.speed);
        else
            EXPECT_EQ(session.gameSpeed, 7.0f) << test.speed;
    }
}

// Login stops in the lobby, where no tick is needed. The same limits hold there, and NaN ends the
// connection.
TEST_F(GameQueue, TheGameSpeedOfTheLobbyIsTakenAtOnce) {
    Restart();
    Login();
    Feed(Frame(PackGameSpeed).F32(0.5f).U8(1).U8(1));
    EXPECT_EQ(session.gameSpeed, 0.5f);
    Feed(Frame(PackGameSpeed).F32(std::numeric_limits<float>::quiet_NaN()).U8(1).U8(1));
    EXPECT_FALSE(IsConnected());
}

TEST_F(GameQueue, TheGameOverDropsWhatFollowsAndReturnsToTheLobbyState) {
    // All four packets are sent before the client runs a frame, so the move and its tick are
    // already there when the game over is handled. They must not reach the session.
    far.SendBytes(Frame(PackGameOverText).Text("mission_02").U8(1).Bytes());
    far.SendBytes(Frame(PackTick).Bytes());
    far.SendBytes(Move(3).Bytes());
    far.SendBytes(Frame(PackTick).Bytes());
    NextFrame();
    EXPECT_EQ(session.gameOvers, std::vector<std::string>{"mission_02"});
    EXPECT_EQ(net->GetState(), ClientNetState::InLobby);
    EXPECT_TRUE(session.world.empty());
    EXPECT_FALSE(IsConnected());
    EXPECT_EQ(net->GetDisconnectReason(), clDisconnectReason::GameOver);
}

// The name is checked when the packet runs at the tick, and the session hears nothing of the game
// over.
TEST_F(GameQueue, AGameOverNamingAPathOutsideTheDataIsUnprocessable) {
    Feed(Frame(PackGameOverText).Text("..\\..\\secret").U8(0));
    Feed(Frame(PackTick));
    EXPECT_TRUE(session.gameOvers.empty());
    EXPECT_FALSE(IsConnected());
}

TEST_F(GameQueue, PingsAreAnsweredAtOnceAndTheLevelProbeAtTheTick) {
    Feed(Frame(PackLevelLoaded));
    Feed(Frame(PackPing).U32(99));
    // The reply to the later ping is out before the tick, while the earlier level probe still
    // waits. Take also empties the record, so the second call sees only the probe's answer.
    EXPECT_EQ(ScriptedServer::Types(far.Take()), std::vector<PacketType>{PackPingReply});
    Feed(Frame(PackTick));
    EXPECT_EQ(ScriptedServer::Types(far.Take()), std::vector<PacketType>{PackLevelLoaded});
}

// The request is queued like other packets, so events are held back until its tick has run.
TEST_F(GameQueue, ClientEventsGoOutOnlyWhileTheServerAsksForThem) {
    EXPECT_FALSE(net->SendUnitClickedEvent(4));
    EXPECT_FALSE(net->SendCameraEvent(1));
    Feed(Frame(PackRequestClientEvents).U8(1));
    Feed(Frame(PackTick));
    EXPECT_TRUE(net->SendUnitClickedEvent(4));
    EXPECT_TRUE(net->SendCameraEvent(1));
    EXPECT_TRUE(net->SendNumpadEvent(9));
    // 9 is the highest key taken. The refused 10 sends nothing, which leaves three frames.
    EXPECT_FALSE(net->SendNumpadEvent(10));
    const auto sent = far.Take();
    ASSERT_EQ(sent.size(), 3u);
    // The first two bytes are the length of the whole frame, low byte first, here 9. The last four
    // carry the clicked unit 4, all ones for the camera and zero for the numpad.
    EXPECT_EQ(sent[0], (std::vector<uint8_t>{9, 0, 90, 0, 5, 4, 0, 0, 0}));
    EXPECT_EQ(sent[1], (std::vector<uint8_t>{9, 0, 90, 0, 2, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(sent[2], (std::vector<uint8_t>{9, 0, 90, 0, 15, 0, 0, 0, 0}));
}

// No tick is fed, as chat does not queue. Only slot 3 is given a colour; id 9 belongs to no
// player, so its line has an empty name and is white.
TEST_F(GameQueue, ChatShowsOnScreenInTheSendersColour) {
    session.AddPlayer(2, 2, "Ben", 0);
    session.AddPlayer(3, 1, "Cleo", 0);
    session.colours[3] = 0xFF123456;
    Feed(Frame(PackChat).U8(2).Text("left flank"));
    Feed(Frame(PackChat).U8(3).Text("on it"));
    Feed(Frame(PackChat).U8(9).Text("who am I"));
    using Line = std::pair<std::string, uint32_t>;
    EXPECT_EQ(session.screenMessages,
              (std::vector<Line>{
                  {"Ben: left flank", 0xFFFFFF00}, {"Cleo: on it", 0xFF123456}, {": who am I", 0xFFFFFFFF}}));
}

// The tick during the save is dropped, not remembered: the queued move runs only with the first
// tick after PackSaveFinished.
TEST_F(GameQueue, WhileTheServerSavesTheWorldWaitsAndTicksAreIgnored) {
    Feed(Frame(PackSaveStarted).Text("quick"));
    EXPECT_EQ(net->GetState(), ClientNetState::Saving);
    Feed(Move(1));
    Feed(Frame(PackTick));
    EXPECT_TRUE(session.world.empty());
    Feed(Frame(PackSaveFinished).U8(0).Text("Saved"));
    EXPECT_EQ(net->GetState(), ClientNetState::InGame);
    Feed(Frame(PackTick));
    EXPECT_EQ(session.WorldTypes(), std::vector<PacketType>{PackUnitMove});
    EXPECT_EQ(session.saves, std::vector<std::string>{"quick"});
}

} // namespace
