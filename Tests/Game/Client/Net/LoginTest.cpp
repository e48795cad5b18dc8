// The network client's way from the connect into the lobby, on a far end that the test plays: the
// clock rounds, the login answer and what the client refuses on the way.
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIEffectManager.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Game/Client/Catalogues/kaMessagesManager.h"
#include "Game/Server/Core/svrServer.h"
#include "Tests/Game/Client/Net/Support/ClientFixture.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/NoDisplay.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

using Tests::Frame;
using Tests::ScriptedServer;

// Walks a client through hello, ten clock rounds, the login request and its answer into the lobby
// and on to the level start, with the test sending what the server would. SyncClock goes as far as
// the login request, Login as far as the lobby. At each step the tests also send what does not
// belong there and check the state, the disconnect reason and what the session received. Restart
// gives each case of a loop a new connection.
class Handshake : public Tests::ClientFixture {};

TEST_F(Handshake, TenClockRoundsThenTheLoginRequestWithTheNicknameAndPassword) {
    // Set before the clock rounds, because the login request follows the last round by itself.
    net->SetJoinPassword("open sesame");
    // Taking the hello here empties the record, so the next Take holds exactly ten clock packets
    // and the request.
    EXPECT_EQ(ScriptedServer::Types(far.Take()), std::vector<PacketType>{PackHello});
    SyncClock();
    const auto sent = far.Take();
    ASSERT_EQ(sent.size(), 11u);
    EXPECT_EQ(ScriptedServer::Types({sent.begin(), sent.begin() + 10}),
              std::vector<PacketType>(10, PackClockSync));
    kaNetPacket request;
    ASSERT_EQ(kaNetPacket::Parse(sent[10].data(), static_cast<uint32_t>(sent[10].size()), request),
              kaNetPacket::ParseResult::Complete);
    EXPECT_EQ(request.GetType(), PackJoinRequest);
    EXPECT_EQ(request.ReadString(), "Player");
    EXPECT_EQ(request.ReadString(), "open sesame");
    EXPECT_EQ(net->GetState(), ClientNetState::LoggingIn);
}

// The lag is (round trip - server tick) / 2, cut off at zero. With 10 ms: tick 0 gives 5, tick 4
// gives 3, and tick 100 would give -45 and so gives 0.
TEST_F(Handshake, TheLagIsHalfTheRoundTripBeyondTheServerTickAndNeverNegative) {
    // Each round trip takes one frame of 10 ms.
    struct Case {
        uint32_t tickMs;
        int32_t lagMs;
    };
    for (const Case& test : {Case{0, 5}, Case{4, 3}, Case{100, 0}}) {
        Restart();
        SyncClock(test.tickMs);
        EXPECT_EQ(net->GetLagMs(), test.lagMs) << "server tick " << test.tickMs << " ms";
        EXPECT_EQ(net->GetState(), ClientNetState::LoggingIn);
    }
}

TEST_F(Handshake, BeforeTheLobbyTicksAndPingsAreIgnoredAndAnythingElseEndsTheConnection) {
    // Stage 0 still waits for the hello, stage 1 is in the clock rounds and stage 2 waits for the
    // login answer.
    for (int stage = 0; stage < 3; ++stage) {
        Restart();
        if (stage == 1)
            Feed(Frame(PackHello).U32(kProtocolVersion));
        if (stage == 2)
            SyncClock();
        Feed(Frame(PackTick));
        Feed(Frame(PackPing).U32(7));
        EXPECT_TRUE(IsConnected()) << "stage " << stage;
        // Chat is valid in the lobby, but before it the packet ends the connection.
        Feed(Frame(PackChat).U8(1).Text("early"));
        EXPECT_FALSE(IsConnected()) << "stage " << stage;
        EXPECT_EQ(net->GetDisconnectReason(), clDisconnectReason::ReceiveFailed);
    }
}

TEST_F(Handshake, FramesAreCutFromTheStreamWhereverTheReadsEnd) {
    SyncClock();
    std::vector<uint8_t> stream = JoinReply(1).Bytes();
    const std::vector<uint8_t> ben = Frame(PackLobbyPlayer).U8(2).U8(2).U8(0).Text("Ben").Bytes();
    const std::vector<uint8_t> cleo = Frame(PackLobbyPlayer).U8(3).U8(1).U8(0).Text("Cleo").Bytes();
    stream.insert(stream.end(), ben.begin(), ben.end());
    // The first read ends five bytes into Cleo's frame, just after its four header bytes and the
    // player id. The length is known by then, but the frame must wait.
    stream.insert(stream.end(), cleo.begin(), cleo.begin() + 5);
    FeedBytes(stream);
    EXPECT_EQ(session.players.size(), 2u) << "two whole frames in one read";
    // Everything but the last byte is still no frame, so the count stays at the local player and
    // Ben.
    FeedBytes({cleo.begin() + 5, cleo.end() - 1});
    EXPECT_EQ(session.players.size(), 2u);
    FeedBytes({cleo.end() - 1, cleo.end()});
    EXPECT_EQ(session.players.size(), 3u) << "the split frame once its last byte came";
}

TEST_F(Handshake, ALengthThatNoFrameCanHaveEndsTheConnectionAndDropsTheRest) {
    // 0 and 3 are shorter than the four-byte header; 0x4001 and 0xFFFF are too long.
    for (const uint16_t length : {0, 3, 0x4001, 0xFFFF}) {
        Restart();
        // A new capture for each length keeps the count of one error per case exact.
        Tests::LogCapture log;
        std::vector<uint8_t> stream = {static_cast<uint8_t>(length & 0xFF), static_cast<uint8_t>(length >> 8),
                                       PackHello, 0};
        const std::vector<uint8_t> hello = Frame(PackHello).U32(kProtocolVersion).Bytes();
        // A valid hello follows in the same read. Were it still handled, the state would move on
        // from AwaitingVersion.
        stream.insert(stream.end(), hello.begin(), hello.end());
        FeedBytes(stream);
        EXPECT_FALSE(IsConnected()) << length;
        EXPECT_EQ(net->GetDisconnectReason(), clDisconnectReason::ReceiveFailed);
        EXPECT_EQ(net->GetState(), ClientNetState::AwaitingVersion) << "the hello after it is dropped";
        EXPECT_EQ(log.Matching(Log::Error, {"Invalid network packet received: tried to read beyond packet's "
                                            "bounds."})
                      .size(),
                  1u)
            << "reported as a packet read past its end: " << length;
    }
}

TEST_F(Handshake, AnAcceptedLoginOpensTheLobbyWithOnlyTheLocalPlayer) {
    // A player left over from an earlier game, who must be gone once the login is accepted.
    session.AddPlayer(5, 2, "Left last time", 8);
    Login(3);
    EXPECT_EQ(net->GetLocalPlayerId(), 3);
    EXPECT_EQ(session.localSlot, 3);
    EXPECT_EQ(session.mapFileName, "test.xml");
    EXPECT_EQ(session.lobbyMaps, std::vector<std::string>{"test.xml"}) << "the lobby shows the game's map";
    ASSERT_EQ(session.players.size(), 1u);
    EXPECT_EQ(session.players[3].name, "Player");
    EXPECT_EQ(session.players[3].side, 1);
    EXPECT_EQ(session.players[3].flags, 0);
}

TEST_F(Handshake, OnlyALoginOverTheNetworkStartsTheVoiceClient) {
    Login(3);
    EXPECT_EQ(session.voiceClientsStarted, 0);
    Restart();
    // Set between Restart and Login, since the login is the point where the voice client is
    // started or left out.
    net->SetOverTcp(true);
    Login(3);
    EXPECT_EQ(session.voiceClientsStarted, 1);
}

TEST_F(Handshake, ARefusedLoginChangesNothingAndTheServersDisconnectEndsIt) {
    SyncClock();
    // A first byte other than 0 refuses the login, and nothing follows it. The client stays
    // connected until the server's disconnect brings the reason.
    Feed(Frame(PackJoinReply).U8(1));
    EXPECT_TRUE(IsConnected());
    EXPECT_EQ(net->GetState(), ClientNetState::LoggingIn);
    EXPECT_TRUE(session.players.empty());
    Feed(Frame(PackDisconnect).U8(8));
    EXPECT_FALSE(IsConnected());
    EXPECT_EQ(net->GetDisconnectReason(), clDisconnectReason::WrongPassword);
}

TEST_F(Handshake, ALoginAnswerThatCouldHarmTheProgramIsRefused) {
    struct Case {
        const char* what;
        uint8_t id;
        const char* map;
        const char* script;
    };
    // Each row spoils one field and keeps the others plain, so the refusal can be put down to that
    // field. Paths are refused with either kind of slash, from the root and with a drive letter.
    const Case cases[] = {
        {"a player id beyond the slots", 33, "test.xml", ""},
        {"a map above the data folder", 1, "../../home/test.xml", ""},
        {"a map with a back-slashed climb", 1, "maps\\..\\..\\test.xml", ""},
        {"a rooted map", 1, "/etc/test.xml", ""},
        {"a map on a drive", 1, "c:test.xml", ""},
        {"a script above the data folder", 1, "test.xml", "../global.xml"},
    };
    for (const Case& test : cases) {
        Restart();
        SyncClock();
        Frame reply(PackJoinReply);
        // The leading 0 says that the login was accepted, so it is the content of the answer that
        // is refused.
        reply.U8(0).U8(test.id).U8(1).U32(0).Text(test.map).Text(test.script).U32(0);
        Feed(reply);
        EXPECT_FALSE(IsConnected()) << test.what;
        // A differing checksum would give MapMismatch. This reason shows that the id or path was
        // refused before the checksum counted.
        EXPECT_EQ(net->GetDisconnectReason(), clDisconnectReason::ReceiveFailed) << test.what;
        EXPECT_TRUE(session.players.empty()) << test.what;
    }
}

TEST_F(Handshake, OtherMapFilesThanTheServersEndTheConnection) {
    SyncClock();
    Frame reply(PackJoinReply);
    reply.U8(0)
        .U8(1)
        .U8(1)
        .U32(0)
        .Text("test.xml")
        .Text(Server().GetScriptName())
        .U32(Server().GetMapChecksum() + 1);
    Feed(reply);
    EXPECT_FALSE(IsConnected());
    EXPECT_EQ(net->GetDisconnectReason(), clDisconnectReason::MapMismatch);
    EXPECT_EQ(net->GetState(), ClientNetState::LoggingIn);
}

TEST_F(Handshake, TheLobbyKeepsItsPlayersButNotTheLocalOneLeaving) {
    Login(1);
    Feed(Frame(PackLobbyPlayer).U8(2).U8(2).U8(8).Text("Ben"));
    Feed(Frame(PackLobbyPlayer).U8(4).U8(1).U8(0).Text("Cleo"));
    Feed(Frame(PackPlayerLeft).U8(4));
    // Id 1 is the local player. The packet is ignored, whereas Cleo with id 4 is removed.
    Feed(Frame(PackPlayerLeft).U8(1));
    ASSERT_EQ(session.players.size(), 2u);
    EXPECT_EQ(session.players[1].name, "Player");
    EXPECT_EQ(session.players[2].name, "Ben");
    EXPECT_EQ(session.players[2].flags, 8);
}

TEST_F(Handshake, TheLobbyIgnoresWhatItHasNoUseForAndALevelThatFailsEndsTheConnection) {
    Login();
    // The body is cut short after the unit id. The lobby drops the packet without reading it, so
    // this is no error.
    Feed(Frame(PackUnitMove).U32(1));
    Feed(Frame(PackChat).U8(1).Text("hello lobby"));
    EXPECT_TRUE(IsConnected());
    EXPECT_TRUE(session.screenMessages.empty());
    using Line = std::pair<std::string, std::string>;
    EXPECT_EQ(session.lobbyChat, std::vector<Line>{Line("Player", "hello lobby")})
        << "the lobby's chat has it";
    // From here the session reports that the level failed to load.
    session.levelLoads = false;
    // Without a display the box that tells the player goes to standard error instead of waiting.
    const Tests::NoDisplay noDisplay;
    // Capturing has to begin before the packet is fed, because the message is written while it is
    // handled.
    testing::internal::CaptureStderr();
    Feed(Frame(PackStartLevel).U8(1));
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("Critical error!: Level failed to load!"));
    // The start was passed on with its saved-game flag before it failed.
    EXPECT_EQ(session.levelStarts, std::vector<bool>{true});
    EXPECT_FALSE(IsConnected());
    EXPECT_EQ(net->GetDisconnectReason(), clDisconnectReason::ReceiveFailed);
}

TEST_F(Handshake, EveryLevelStartResumesTheEffectsThatTheEndOfTheLastGamePaused) {
    wkIEffectManager* effects = Core().GetGraphicsDevice()->GetEffectManager();
    ASSERT_TRUE(effects);
    for (const uint8_t fromSave : {0, 1}) {
        Restart();
        // Paused again in each round, so that the start from a saved game is tested apart from the
        // fresh one.
        effects->SetPaused(true);
        Login();
        Feed(Frame(PackStartLevel).U8(fromSave));
        EXPECT_EQ(net->GetState(), ClientNetState::InGame);
        // The cast prints the flag as a number; a uint8_t would be streamed as a character.
        EXPECT_FALSE(effects->IsPaused()) << "from a saved game: " << int(fromSave);
    }
}

// The message id is 60000 plus the reason: 8 finds 60008, and with no reason sent 60000 is used.
// Reason 10 shows the server's own text even though 60010 exists, 12 leaves the caller's text as
// it was, and 3 has no entry and gives an empty text.
TEST_F(Handshake, TheDisconnectMessageComesFromTheCatalogueOrTheServer) {
    kaMessagesManager messages(Core());
    ASSERT_TRUE(messages.LoadText(R"(<root><msg id="60000" text="closed"/><msg id="60008" text="wrong"/>
                                     <msg id="60010" text="unused"/></root>)"));
    struct Case {
        std::optional<uint8_t> reason;
        const char* text;
    };
    for (const Case& test : {Case{std::nullopt, "closed"}, Case{8, "wrong"}, Case{10, "maintenance"},
                             Case{12, "as it was"}, Case{3, ""}}) {
        Restart();
        if (test.reason) {
            Frame disconnect(PackDisconnect);
            disconnect.U8(*test.reason);
            // Of the reasons sent here only 10 has a text behind it in the packet.
            if (*test.reason == 10)
                disconnect.Text("maintenance");
            Feed(disconnect);
        }
        std::string text = "as it was";
        net->GetDisconnectMessage(&messages, text);
        EXPECT_EQ(text, test.text);
    }
    std::string untouched = "as it was";
    // Without a catalogue the caller's text is left alone.
    net->GetDisconnectMessage(nullptr, untouched);
    EXPECT_EQ(untouched, "as it was");
}

} // namespace
