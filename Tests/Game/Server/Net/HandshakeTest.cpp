// A client's way from its connection to the lobby: the version check, the clock rounds and the join,
// and the answers to clients that break the protocol, which the other players never notice.
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrNetworkPlayer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/Server/ServerTest.h"

namespace {

using Tests::TestClient;

class Handshake : public Tests::ServerTest {};

// A frame opens with its whole length and then its type, both 16 bits with the low byte first. 08
// 00 is therefore eight bytes, 00 00 is PackHello, and the last four bytes are the version,
// 0x40000001. The answer has to be the same eight bytes, header included.
TEST_F(Handshake, TheVersionIsEchoedByteForByte) {
    TestClient& client = Connect();
    Tick();
    client.SendBytes({0x08, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x40});
    Tick();
    const auto hello = client.Of(PackHello);
    ASSERT_EQ(hello.size(), 1u);
    EXPECT_EQ(hello[0].frame, (std::vector<uint8_t>{0x08, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x40}));
}

TEST_F(Handshake, TenClockRoundsGetTenRepliesAndAnEleventhEndsTheConnection) {
    TestClient& client = Connect();
    Tick();
    client.Hello();
    Tick();
    for (uint32_t round = 0; round < 10; ++round) {
        client.ClockSync(round);
        Tick();
    }
    EXPECT_EQ(client.Count(PackClockSyncReply), 10u);
    const kaNetPacket reply = client.Last(PackClockSyncReply);
    EXPECT_EQ(reply.GetTotalLength(), 12);
    EXPECT_TRUE(client.DisconnectReasons().empty());

    // Rounds 0 to 9 have used up the ten. This one is well formed and next in sequence, yet it
    // earns no reply: the count below stays at ten and the client is told two reasons, 1 and then
    // 5.
    client.ClockSync(10);
    Tick(2);
    EXPECT_EQ(client.DisconnectReasons(), (std::vector<uint8_t>{1, 5}));
    EXPECT_EQ(client.Count(PackClockSyncReply), 10u);
    EXPECT_FALSE(client.IsConnected());
}

TEST_F(Handshake, TwoFramesAndHalfAThirdInOneReadAreTakenInOrder) {
    TestClient& client = Connect();
    Tick();
    // What the connection itself brought is dropped, so that the lists of types below can be
    // compared whole.
    client.Forget();
    // PackHello, the first clock round, and the first five bytes of the second.
    client.SendBytes({8, 0, 0, 0, 1, 0, 0, 0x40, 8, 0, 33, 0, 1, 0, 0, 0, 8, 0, 33, 0, 2});
    // Of the 21 bytes sent, 8 + 8 make two frames and 5 are left over. Both whole frames are
    // answered in order, ahead of the tick's own PackTick, and the five bytes have to be kept for
    // the next read.
    Tick();
    EXPECT_EQ(client.Types(), (std::vector<PacketType>{PackHello, PackClockSyncReply, PackTick}));
    client.Forget();
    // These three bytes complete 8 0 33 0 2 to a frame of eight. If the leftover were dropped, or
    // these bytes were read as a new header, no clock reply could follow.
    client.SendBytes({0, 0, 0});
    Tick();
    EXPECT_EQ(client.Types(), (std::vector<PacketType>{PackClockSyncReply, PackTick}));
}

// Each client breaks the protocol at a different point while another plays on.
struct Breach {
    const char* story;
    std::vector<uint8_t> bytes;
    // The disconnect reasons the client receives, in order. A frame that can be read but is
    // refused gives 3 and then 5; one that cannot be read to its end gives 5 alone.
    std::vector<uint8_t> reasons;
    // Text looked for among the logged errors, where exactly one entry has to match.
    const char* log;
};

class ProtocolBreach : public Tests::ServerTest, public testing::WithParamInterface<Breach> {};

TEST_P(ProtocolBreach, EndsOnlyThatConnection) {
    TestClient& ann = Join("Ann");
    TestClient& bad = Connect();
    Tick();
    // The capture starts once both clients are connected, so the single match below is about the
    // breach and not about an earlier connection.
    Tests::LogCapture log;
    bad.SendBytes(GetParam().bytes);
    Tick(2);
    EXPECT_EQ(bad.DisconnectReasons(), GetParam().reasons);
    EXPECT_FALSE(bad.IsConnected());
    EXPECT_EQ(log.Matching(Log::Error, {GetParam().log, "0.0.0.0:0"}).size(), 1u);

    // Ann's record is cleared only after the breach, so the three ticks counted are ones that ran
    // once the other connection had ended.
    ann.Forget();
    Tick(3);
    EXPECT_EQ(ann.Count(PackTick), 3u);
    EXPECT_TRUE(ann.IsConnected());
    EXPECT_TRUE(ann.DisconnectReasons().empty());
}

// The length counts the four bytes of the header. A length of 3 cannot hold even that, 0x20 0x4e
// is 20000 with only four bytes sent, and 6 leaves two bytes where the version takes four. The
// wrong version is 0x40000000, one less than the accepted 0x40000001.
INSTANTIATE_TEST_SUITE_P(
    Handshake, ProtocolBreach,
    testing::Values(Breach{"wrong version", {8, 0, 0, 0, 0, 0, 0, 0x40}, {3, 5}, "Failed to process packet"},
                    Breach{
                        "clock round first", {8, 0, 33, 0, 0, 0, 0, 0}, {3, 5}, "Failed to process packet"},
                    Breach{"header too short", {3, 0, 0, 0}, {5}, "Tried to read beyond packet's end."},
                    Breach{"header too long", {0x20, 0x4e, 0, 0}, {5}, "Tried to read beyond packet's end."},
                    Breach{"hello cut short", {6, 0, 0, 0, 1, 0}, {5}, "Tried to read beyond packet's end."}),
    [](const auto& info) {
        // GoogleTest does not allow spaces in a test's name, so "wrong version" becomes
        // "wrongversion". The stories have to stay distinct without their spaces, since names must
        // not repeat within the suite.
        std::string name = info.param.story;
        std::erase(name, ' ');
        return name;
    });

TEST_F(Handshake, AClientStillInItsHandshakeHearsNothingOfTheGame) {
    TestClient& early = Connect();
    Tick();
    // The early client stops after its hello: it sends no clock round and no join request, so it
    // stays connected without being a player.
    early.Hello();
    Tick();
    TestClient& ann = Join("Ann");
    ann.Chat(2, "hello all");
    Tick();
    for (PacketType type : early.Types())
        EXPECT_TRUE(type == PackHello || type == PackTick) << "type " << type;
    EXPECT_TRUE(early.IsConnected());
    // Ann hearing her own line shows that the chat did go out, which gives the early client's
    // silence its meaning.
    EXPECT_EQ(ann.Count(PackChat), 1u);
}

class Joining : public Tests::ServerTest {};

TEST_F(Joining, AServerWithoutAPasswordTakesANameAlone) {
    TestClient& ann = Join("Ann");
    const kaNetPacket reply = ann.Last(PackJoinReply);
    // Each read moves on through the packet, so the fields have to be taken in the order they were
    // written, on a copy that is not const.
    kaNetPacket read = reply;
    EXPECT_EQ(read.ReadU8(), 0);
    EXPECT_EQ(read.ReadU8(), 1) << "slot 0 is the population's";
    EXPECT_EQ(read.ReadU8(), 1) << "the first player is good";
    // Read only to step over it: the strings that follow would be misread otherwise.
    read.ReadU32();
    EXPECT_EQ(read.ReadString(), Server().GetMapFileName());
    EXPECT_EQ(read.ReadString(), Server().GetScriptName());
    EXPECT_EQ(read.ReadU32(), static_cast<uint32_t>(Server().GetMapChecksum()));
}

TEST_F(Joining, PlayersInTheLobbyLearnOfEachOther) {
    TestClient& ann = Join("Ann");
    TestClient& ben = Join("Ben");
    // Ben came after Ann, so the last lobby entry she received is his, while the last one that he
    // received is hers.
    kaNetPacket entry = ann.Last(PackLobbyPlayer);
    EXPECT_EQ(entry.ReadU8(), ben.GetId());
    entry.ReadU8();
    entry.ReadU8();
    EXPECT_EQ(entry.ReadString(), "Ben");
    entry = ben.Last(PackLobbyPlayer);
    EXPECT_EQ(entry.ReadU8(), ann.GetId());

    ben.LobbyPlayer(2, 8, "Benedict");
    // A bare header with no body, sent in the same tick as the change of name. The change still
    // has to reach both players, and the sender is told of it too.
    ben.Send([] {
        kaNetPacket unknown;
        unknown.Begin(PackUnitMoveRequest);
        return unknown;
    }());
    Tick();
    for (TestClient* client : {&ann, &ben}) {
        kaNetPacket changed = client->Last(PackLobbyPlayer);
        EXPECT_EQ(changed.ReadU8(), ben.GetId());
        EXPECT_EQ(changed.ReadU8(), 2);
        EXPECT_EQ(changed.ReadU8(), 8);
        EXPECT_EQ(changed.ReadString(), "Benedict");
    }
    EXPECT_TRUE(ben.IsConnected()) << "a packet the lobby does not know is ignored";
}

// However many came and went, a seat that a player left takes the next one, and the map's scripted side
// still finds a seat when the level starts.
TEST_F(Joining, ALobbyThatSawFortyComeAndGoSeatsTheNextPlayerAndItsScriptedSide) {
    TestClient& host = JoinAsHost("Host");
    for (int guest = 0; guest < 40; ++guest) {
        TestClient& passing = Connect();
        Tick();
        passing.Leave();
        Tick();
    }
    TestClient& late = Join("Late");
    // The host holds seat 1. Had any of the forty passing guests kept a seat, the next player
    // could not get seat 2.
    EXPECT_EQ(late.GetId(), 2);
    EXPECT_TRUE(late.DisconnectReasons().empty());
    EXPECT_LE(Server().GetPlayerCount(), svrServer::kPlayerSlots) << "no more than a saved game holds";

    PlayFromLobby(host);
    EXPECT_TRUE(Server().IsGameRunning());
    const svrPlayer* scripted = nullptr;
    // The search ends at the first scripted player. Slots can be empty, so each one is checked
    // before its type is read.
    for (uint32_t slot = 0; slot < svrServer::kPlayerSlots && !scripted; ++slot)
        if (const svrPlayer* player = Server().GetSlot(slot);
            player && player->GetPlayerType() == static_cast<uint32_t>(PlayerType::Scripted))
            scripted = player;
    ASSERT_NE(scripted, nullptr);
    EXPECT_NE(scripted->GetId(), late.GetId());
    EXPECT_NE(scripted->GetId(), host.GetId());
}

TEST_F(Joining, ChatReachesTheSenderItsSideOrEverybody) {
    TestClient& ann = Join("Ann");
    TestClient& ben = Join("Ben");
    TestClient& cat = Join("Cat");
    // Ann and Cat take side 1 and Ben side 2, so channel 1, the sender's side, tells Cat from Ben.
    ann.LobbyPlayer(1, 0, "Ann");
    ben.LobbyPlayer(2, 0, "Ben");
    cat.LobbyPlayer(1, 0, "Cat");
    Tick();
    struct Case {
        uint8_t channel;
        bool annHears, benHears, catHears;
    };
    for (const Case& c :
         {Case{0, true, false, false}, Case{1, true, false, true}, Case{2, true, true, true}}) {
        for (TestClient* client : {&ann, &ben, &cat})
            client->Forget();
        ann.Chat(c.channel, "channel " + std::to_string(c.channel));
        Tick();
        EXPECT_EQ(ann.Count(PackChat), c.annHears ? 1u : 0u) << "channel " << int(c.channel);
        EXPECT_EQ(ben.Count(PackChat), c.benHears ? 1u : 0u) << "channel " << int(c.channel);
        EXPECT_EQ(cat.Count(PackChat), c.catHears ? 1u : 0u) << "channel " << int(c.channel);
    }
    // The records were cleared before each channel and channel 2 came last, so this is the line
    // sent to everybody.
    kaNetPacket relay = cat.Last(PackChat);
    EXPECT_EQ(relay.ReadU8(), ann.GetId());
    EXPECT_EQ(relay.ReadString(), "channel 2");

    for (TestClient* client : {&ann, &ben, &cat})
        client->Forget();
    // Ann sends under Ben's id on the channel that reaches everybody, so a count of zero means
    // that the line was dropped and not merely kept from some.
    ann.ChatAs(static_cast<uint8_t>(ben.GetId()), 2, "not mine to say");
    Tick();
    EXPECT_EQ(ann.Count(PackChat) + ben.Count(PackChat) + cat.Count(PackChat), 0u);
}

TEST_F(Joining, OnlyTheHostStartsTheLevel) {
    constexpr uint32_t kRemote = 0x0200a8c0; // 192.168.0.2
    // The guest joins before the host does, so being first in the lobby is not what gives the
    // right to start. Its request is ignored without costing it the connection.
    TestClient& guest = Join("Guest", std::nullopt, kRemote);
    TestClient& host = JoinAsHost("Host");
    guest.StartGameRequest();
    Tick();
    EXPECT_EQ(guest.Count(PackStartLevel), 0u);
    EXPECT_TRUE(guest.IsConnected());

    host.StartGameRequest();
    Tick();
    EXPECT_EQ(guest.Count(PackStartLevel), 1u);
    EXPECT_EQ(host.Count(PackStartLevel), 1u);
}

class PasswordGame : public Tests::ServerTest {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the option is in place by the
    // time any SetUp code runs.
    PasswordGame() { options.password = "Secret"; }
};

TEST_F(PasswordGame, TheRightPasswordLetsAPlayerIn) {
    TestClient& ann = Join("Ann", "Secret");
    EXPECT_EQ(ann.GetId(), 1);
}

TEST_F(PasswordGame, AWrongPasswordEndsTheConnectionAndWhatFollowsIt) {
    TestClient& ann = Join("Ann", "Secret");
    TestClient& eve = Connect();
    Tick();
    eve.Hello();
    Tick();
    // Eve's handshake is played out step by step, so that her join requests can be sent together
    // afterwards.
    for (uint32_t round = 0; round < 10; ++round) {
        eve.ClockSync(round);
        Tick();
    }
    // Both requests arrive in one read: the second must not get another try.
    eve.JoinRequest("Eve", "secret");
    eve.JoinRequest("Eve", "Secret");
    // Ann has id 1, so 2 is the id that Eve would be expected to get. The line is addressed to
    // everybody, and Ann must not hear it.
    eve.ChatAs(2, 2, "let me in");
    Tick(2);
    const auto replies = eve.Of(PackJoinReply);
    ASSERT_EQ(replies.size(), 1u);
    // Five bytes in all, type 3, and a single byte of 1 where an accepted join has 0. The
    // passwords differ only in their capital letter, so case counts.
    EXPECT_EQ(replies[0].frame, (std::vector<uint8_t>{5, 0, 3, 0, 1}));
    EXPECT_EQ(eve.DisconnectReasons(), (std::vector<uint8_t>{8}));
    EXPECT_FALSE(eve.IsConnected());
    EXPECT_EQ(ann.Count(PackChat), 0u);
    EXPECT_TRUE(ann.IsConnected());
}

class LocalGame : public Tests::ServerTest {
protected:
    LocalGame() { options.localGame = true; }
};

TEST_F(LocalGame, TheJoinStartsTheLevelAndTheLoadedLevelTheGame) {
    TestClient& player = Join("Solo");
    EXPECT_EQ(player.GetId(), 1);
    kaNetPacket reply = player.Last(PackJoinReply);
    reply.ReadU8();
    reply.ReadU8();
    EXPECT_EQ(reply.ReadU8(), 1) << "side";
    EXPECT_EQ(player.Last(PackStartLevel).ReadU8(), 0);

    // The client has not yet reported its level as loaded. Five ticks show that the server neither
    // repeats its PackLevelLoaded nor starts the game without the answer.
    Tick(5);
    EXPECT_EQ(player.Count(PackLevelLoaded), 1u) << "one probe, however long the client loads";
    EXPECT_EQ(player.Count(PackGameStart), 0u);

    player.LevelLoaded();
    Tick();
    EXPECT_EQ(player.Count(PackGameStart), 1u);
    player.Forget();
    Tick(10);
    EXPECT_EQ(player.Count(PackTick), 10u);
}

TEST_F(LocalGame, PingsEveryTwoSecondsAndTellsTheGameClockEveryFive) {
    TestClient& player = Join("Solo");
    player.LevelLoaded();
    Tick();
    player.Forget();
    // At 100 ms a tick this is 12 seconds. The gap has to exceed 2000 ms, and 20 ticks only equal
    // it, so a ping comes every 21 ticks and at least five fit into 120.
    Tick(120);
    const auto pings = player.Of(PackPing);
    ASSERT_GE(pings.size(), 5u);
    for (size_t i = 1; i < pings.size(); ++i)
        EXPECT_EQ(pings[i].tick - pings[i - 1].tick, 21u) << "more than 2000 ms apart";
    const auto clocks = player.Of(PackGameClock);
    ASSERT_EQ(clocks.size(), 2u);
    // The tolerance admits a gap of 50 or 51 ticks and nothing else.
    EXPECT_NEAR(static_cast<double>(clocks[1].tick - clocks[0].tick), 50.5, 0.5) << "more than 5 s apart";
    kaNetPacket clock = clocks[1].Packet();
    EXPECT_EQ(clock.ReadU8(), player.GetId());
    EXPECT_GT(clock.ReadFloat(), 5.0f);
    EXPECT_EQ(clock.ReadU32(), 1u);
}

TEST_F(LocalGame, TheFogOfWarMemoryTakesTheMapsSize) {
    TestClient& player = Join("Solo");
    const auto* network =
        dynamic_cast<svrNetworkPlayer*>(Server().FindPlayer(static_cast<uint8_t>(player.GetId())));
    // FindPlayer returns the general player type, and the cast gives null for any other kind of
    // player, so this has to hold before the visited areas are read.
    ASSERT_TRUE(network);
    EXPECT_GT(network->GetVisitedAreas().GetRowLength(), 0u);
    EXPECT_GT(network->GetVisitedAreas().GetRowCount(), 0u);
}

} // namespace
