// A hosted game in the online list and its statistics report: a browser asks the real server over UDP
// on the loopback interface of the test's own network, and the report lands in the user folder.
#include "Game/Common/Net/PacketType.h"
#include "Game/Server/Core/svrOnlineReporter.h"
#include "Game/Server/Core/svrOnlineStats.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrNetworkPlayer.h"
#include "Platform/Online/Keys.h"
#include "Platform/Online/ServerBrowser.h"
#include "Stockpile/Folders.h"
#include "Tests/Support/PrivateNetwork.h"
#include "Tests/Support/Server/ServerTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Hosts a game and checks what it shows outside: the keys its reporter gives to a browser on the
// LAN, and the text report its statistics write. HostedGame is listed without statistics,
// LocalGame is neither listed nor counted, and ReportedGame has statistics on. The latter two set
// their options in the constructor, which runs ahead of SetUp. A query advances by calling Think
// on reporter and browser in turn, while statistics advance with the server's ticks.
const bool kPrivateNetwork = Tests::UsePrivateNetwork();

using namespace Platform::Online;

class HostedGame : public Tests::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        Server().SetGameName("Ann's game");
        Server().SetMapName("Test Map");
        Server().SetMaxPlayers(4);
    }

    // One LAN update, with the server's ticks turning while the answers come.
    const ServerRecord* Ask() {
        // Drops the last answers so that only this update counts. A pointer from an earlier call
        // is invalid from here on.
        records.clear();
        browser.Clear();
        EXPECT_TRUE(browser.UpdateLan());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (browser.IsUpdating() && std::chrono::steady_clock::now() < deadline) {
            Server().GetReporter().Think();
            browser.Think();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        for (const auto& [handle, record] : browser.GetServers())
            records.push_back(record);
        // Null unless exactly one server answered. The pointer leads into `records`, which holds
        // copies of the browser's entries.
        return records.size() == 1 ? &records[0] : nullptr;
    }

    // Takes the reporter's own game name and query port, so that both sides agree on them.
    ServerBrowser browser{svrOnlineReporter::kGameName, svrOnlineReporter::kQueryPort, nullptr};
    std::vector<ServerRecord> records;
};

TEST_F(HostedGame, AnswersTheListWithItsKeysFromLobbyToPlay) {
    ASSERT_TRUE(Server().GetReporter().IsStarted());
    EXPECT_FALSE(Server().GetReporter().IsPublic()) << "listed without reporting statistics";
    Tests::TestClient& ann = JoinAsHost("Ann");

    const ServerRecord* game = Ask();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Value("hostname"), "Ann's game");
    EXPECT_EQ(game->Value("gamever"), "qvh1073741825");
    EXPECT_EQ(game->Value("hostport"), "31321");
    EXPECT_EQ(game->Value("mapname"), "Test Map");
    EXPECT_EQ(game->Value("numplayers"), "1");
    EXPECT_EQ(game->Value("maxplayers"), "4");
    EXPECT_EQ(game->Value("timelimit"), "0");
    EXPECT_EQ(game->Value("gamemode"), "openwaiting");
    const std::vector<int> keys = {KeyGameMode, KeyHostName,   KeyGameVersion, KeyHostPort,
                                   KeyMapName,  KeyNumPlayers, KeyMaxPlayers,  KeyTimeLimit};
    // Fatal, because the loop below indexes the answer by the expected keys.
    ASSERT_EQ(game->answer.server.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(game->answer.server[i].first, keys[i]) << "key order";
    // A player's values stand in the order of these keys: index 0 is the name and index 2 the
    // team. The ping at index 1 is not compared.
    EXPECT_EQ(game->answer.playerKeys, (std::vector<int>{KeyPlayer, KeyPing, KeyTeam}));
    ASSERT_EQ(game->answer.players.size(), 1u);
    EXPECT_EQ(game->answer.players[0][0], "Ann");
    EXPECT_EQ(game->answer.players[0][2], "1");
    EXPECT_TRUE(game->answer.teams.empty());

    PlayFromLobby(ann);
    game = Ask();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Value("gamemode"), "closedplaying");
}

// Ids follow the order of joining, so Ann, Bob and Cy have 1, 2 and 3 and the indices 0, 1 and 2.
// After Bob leaves the count is 2, yet Cy stays at index 2: the count tells who is present, not
// where the indices end.
TEST_F(HostedGame, PlayerIndexIsTheIdLessOneEvenAcrossAGap) {
    JoinAsHost("Ann");
    Tests::TestClient& bob = Join("Bob");
    Join("Cy");
    bob.Leave();
    Tick();
    ASSERT_EQ(Server().FindPlayer(2), nullptr);
    svrOnlineReporter& reporter = Server().GetReporter();
    EXPECT_EQ(reporter.PlayerCount(KeyKind::Player), 2);
    EXPECT_EQ(reporter.PlayerCount(KeyKind::Team), 0);
    EXPECT_EQ(reporter.PlayerKey(KeyPlayer, 0), "Ann");
    EXPECT_EQ(reporter.PlayerKey(KeyPlayer, 1), "") << "id 2 has left";
    EXPECT_EQ(reporter.PlayerKey(KeyTeam, 1), "");
    EXPECT_EQ(reporter.PlayerKey(KeyPlayer, 2), "Cy");
    // An index below or above the range and an unknown key give an empty text rather than an
    // error.
    EXPECT_EQ(reporter.PlayerKey(KeyPlayer, -1), "");
    EXPECT_EQ(reporter.PlayerKey(KeyPlayer, 40), "");
    EXPECT_EQ(reporter.ServerKey(99), "");
}

TEST_F(HostedGame, AListingErrorEndsEveryClientsGameWithItsText) {
    Tests::TestClient& ann = JoinAsHost("Ann");
    Tests::TestClient& bob = Join("Bob");
    Server().GetReporter().OnAddError(3, "The query port stopped working.");
    Tick();
    for (Tests::TestClient* client : {&ann, &bob}) {
        ASSERT_EQ(client->DisconnectReasons(), std::vector<uint8_t>{10});
        kaNetPacket packet = client->Last(PackDisconnect);
        // The reason byte comes before the text and has to be read off first.
        packet.ReadU8();
        EXPECT_EQ(packet.ReadString(),
                  "Cannot create game - please check your network settings or go to readme.txt "
                  "for more information.\nOnline Error: The query port stopped working.");
    }
}

class LocalGame : public Tests::ServerTest {
public:
    LocalGame() { options.localGame = true; }
};

TEST_F(LocalGame, IsNeverListedNorCounted) {
    EXPECT_FALSE(Server().GetReporter().IsStarted());
    EXPECT_FALSE(Server().GetOnlineStats().IsEnabled());
    ServerBrowser browser(svrOnlineReporter::kGameName, svrOnlineReporter::kQueryPort, nullptr);
    ASSERT_TRUE(browser.UpdateLan());
    while (browser.IsUpdating()) {
        // The reporter gets its turns here too, so an empty list means that it gave no answer, not
        // that it had no chance to.
        Server().GetReporter().Think();
        browser.Think();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(browser.GetServers().empty());
}

// Gives an empty text when there is no report file. Binary mode keeps the line ends as they were
// written.
std::string ReadReports() {
    std::ifstream in(Folders::UserFolder() / svrOnlineStats::kFileName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ReportedGame : public Tests::ServerTest {
public:
    ReportedGame() {
        // Removes what an earlier run left, so that the text read later comes from this game.
        std::filesystem::remove(Folders::UserFolder() / svrOnlineStats::kFileName);
        options.reportStats = true;
    }
};

TEST_F(ReportedGame, SnapshotsAtMostOnceASecondAndReportsThoseWhoStayed) {
    svrOnlineStats& stats = Server().GetOnlineStats();
    ASSERT_TRUE(stats.IsEnabled());
    EXPECT_TRUE(Server().GetReporter().IsPublic());
    JoinAsHost("Ann");
    Tests::TestClient& bob = Join("Bob");
    EXPECT_TRUE(stats.HasJoined(1) && stats.HasJoined(2));
    bob.Leave();
    Tick();
    EXPECT_FALSE(stats.HasJoined(2));
    EXPECT_FALSE(stats.HasResults(2)) << "one who left is not reported";

    // The statistics clock runs 0.1 s a tick: a snapshot waits for more than a second after the last.
    const auto snapshotted = [&] { return stats.GetKit().GetServerValue("hostname"); };
    // The game name serves as a marker: the kit shows the new name only once a snapshot has copied
    // it.
    Server().SetGameName("first");
    // Twelve ticks are 1.2 s, enough to reach the next snapshot from any point in the interval.
    // The loop stops at the tick that takes it, so the waits below count from there.
    for (int i = 0; i < 12 && snapshotted() != "first"; ++i)
        Tick();
    ASSERT_EQ(snapshotted(), "first");
    Server().SetGameName("second");
    // Nine ticks after the snapshot are 0.9 s, too early for another; three more make 1.2 s, which
    // is past the second.
    Tick(9);
    EXPECT_EQ(snapshotted(), "first");
    Tick(3);
    EXPECT_EQ(snapshotted(), "second");
    EXPECT_TRUE(stats.HasResults(1));
    EXPECT_FALSE(stats.HasResults(2));
    EXPECT_EQ(stats.GetKit().GetPlayerValue(1, "player"), "Ann");
    EXPECT_EQ(stats.GetKit().GetPlayerValue(1, "team"), "1");
    // The same digits as in the listing, without the letters that precede them there.
    EXPECT_EQ(stats.GetKit().GetServerValue("gamever"), "1073741825");

    PlayerStatistics results;
    results.killed = 7;
    results.gameTime = 12.5f;
    results.apmAvg = 30;
    // The cast is unchecked and relies on player 1 having joined as a network player.
    stats.SetPlayerResults(static_cast<const svrNetworkPlayer&>(*Server().FindPlayer(1)), results);
    stats.Upload();
    const std::string report = ReadReports();
    EXPECT_NE(report.find("hostname="), std::string::npos);
    EXPECT_NE(report.find("mapname=test.xml\n"), std::string::npos);
    // A player's name stands under "player" and the id; the other values add their key, and a
    // float has three decimals, so 12.5 becomes 12.500.
    EXPECT_NE(report.find("player 1=Ann\n"), std::string::npos);
    EXPECT_NE(report.find("player 1 killed=7\n"), std::string::npos);
    EXPECT_NE(report.find("player 1 gametime=12.500\n"), std::string::npos);
    EXPECT_NE(report.find("player 1 apmavg=30\n"), std::string::npos);
    EXPECT_EQ(report.find("Bob"), std::string::npos);
    EXPECT_NE(report.find("team 2=Evil\n"), std::string::npos);
    EXPECT_FALSE(stats.IsEnabled()) << "the report went with its game";
}

TEST_F(HostedGame, WithoutStatisticsNothingIsCountedOrWritten) {
    // A file left by another test would make the last check fail.
    std::filesystem::remove(Folders::UserFolder() / svrOnlineStats::kFileName);
    svrOnlineStats& stats = Server().GetOnlineStats();
    EXPECT_FALSE(stats.IsEnabled());
    JoinAsHost("Ann");
    // Twenty ticks are 2 s, long enough for a snapshot to have come if statistics were on.
    Tick(20);
    EXPECT_FALSE(stats.HasJoined(1));
    EXPECT_FALSE(stats.HasResults(1));
    stats.Upload();
    EXPECT_FALSE(std::filesystem::exists(Folders::UserFolder() / svrOnlineStats::kFileName));
}

} // namespace
