// The join dialog's list of games: games that answer on the query port of the loopback interface, in a
// network of the test's own, and what the list keeps of them.
#include "Game/Client/Net/clNetGameQuery.h"
#include "Platform/Online/Keys.h"
#include "Platform/Online/QueryReporter.h"
#include "Stockpile/CfgVar.h"
#include "Tests/Game/Client/Net/Support/ListedGame.h"
#include "Tests/Support/PrivateNetwork.h"

#include <gtest/gtest.h>

#include <boost/format.hpp>

#include <chrono>
#include <map>
#include <memory>
#include <thread>

namespace {

// The initialiser of this namespace-scope constant runs before main, so the switch to the private
// network is made before a test creates a game or a query.
const bool kPrivateNetwork = Tests::UsePrivateNetwork();

using namespace Platform::Online;

using Tests::ListedGame;

// Each test gets a fresh query and an empty set of games. Members are destroyed in reverse order,
// so the games go before the query does.
struct GameList : testing::Test {
    clNetGameQuery query;
    // Held by pointer so that a reference from Host() stays valid when a later Host() makes the
    // vector grow.
    std::vector<std::unique_ptr<ListedGame>> games;

    // An empty version stands for the query's own version tag, which makes the game a match; any
    // other text is sent as given.
    ListedGame& Host(const std::string& name, const std::string& players, const std::string& version = "") {
        return *games.emplace_back(std::make_unique<ListedGame>(std::map<int, std::string>{
            {KeyHostName, name},
            {KeyNumPlayers, players},
            {KeyMaxPlayers, "4"},
            {KeyMapName, "Harbour"},
            {KeyGameVersion, version.empty() ? query.GetVersionTag() : version},
        }));
    }
    // Both ends are polled on the test's thread. A loop that waits for an answer has to call this,
    // or the games never get a turn to reply.
    void Pump() {
        for (auto& game : games)
            game->reporter.Think();
        query.Think();
    }
    // Gives up after five seconds and returns what is listed by then, so a query that never
    // finishes shows up as a failed check in the test and not as a hang.
    std::vector<clNetGameServerInfo> RefreshAndWait() {
        query.Refresh();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (query.IsUpdating() && std::chrono::steady_clock::now() < deadline) {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Pump();
        return Servers();
    }
    std::vector<clNetGameServerInfo> Servers() const {
        std::vector<clNetGameServerInfo> rows;
        query.GetServers(rows);
        return rows;
    }
};

std::string PlayersText(const clNetGameServerInfo& server) {
    return (boost::format("%i/%i") % server.players % server.maxPlayers).str();
}

TEST_F(GameList, TwoGamesOnLoopbackAreBothListedWithTheirPlayers) {
    Host("Ann's game", "1");
    Host("Bob's game", "2");
    ASSERT_TRUE(query.Start());
    ASSERT_TRUE(query.HasBrowser());
    std::vector<clNetGameServerInfo> rows = RefreshAndWait();
    ASSERT_EQ(rows.size(), 2u);
    std::map<std::string, clNetGameServerInfo> byName;
    // Looked up by name, so the order in which the two games answer does not matter. The size
    // check above comes first because operator[] would make an empty row for a missing name.
    for (const auto& row : rows)
        byName[row.hostName] = row;
    EXPECT_EQ(PlayersText(byName["Ann's game"]), "1/4");
    EXPECT_EQ(PlayersText(byName["Bob's game"]), "2/4");
    EXPECT_EQ(byName["Ann's game"].mapName, "Harbour");
    EXPECT_EQ(byName["Ann's game"].address, "127.0.0.1:31321");
    EXPECT_NE(byName["Ann's game"].handle, byName["Bob's game"].handle);
    EXPECT_LT(byName["Ann's game"].ping, 5000u);

    // Starts with five blank rows: appending would give seven, replacing gives two.
    std::vector<clNetGameServerInfo> out(5);
    query.GetServers(out);
    EXPECT_EQ(out.size(), 2u) << "the old rows are replaced";
}

TEST_F(GameList, AGameOfAnotherVersionIsNeverListed) {
    ListedGame& other = Host("Old build", "1", "qvh1");
    Host("Ann's game", "1");
    ASSERT_TRUE(query.Start());
    RefreshAndWait();
    // Each round changes a key, announces it and pumps for at least 100 ms (50 turns of 2 ms), so
    // a row wrongly added by an update, and not by the refresh, has time to appear.
    for (int round = 0; round < 3; ++round) {
        other.keys[KeyNumPlayers] = std::to_string(round);
        other.reporter.StateChanged();
        for (int i = 0; i < 50; ++i) {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    const auto rows = Servers();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].hostName, "Ann's game");
}

TEST_F(GameList, MissingNamesAreShownAsSuchAndAnUpdateReplacesItsEntry) {
    // Built without Host(), which always fills in the host name, map name and player limit; those
    // three keys have to be absent here.
    ListedGame& game = *games.emplace_back(std::make_unique<ListedGame>(
        std::map<int, std::string>{{KeyGameVersion, query.GetVersionTag()}, {KeyNumPlayers, "1"}}));
    ASSERT_TRUE(query.Start());
    auto rows = RefreshAndWait();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].hostName, "(NO NAME)");
    EXPECT_EQ(rows[0].mapName, "(NO MAP)");
    EXPECT_EQ(rows[0].maxPlayers, 0u);

    game.keys[KeyNumPlayers] = "3";
    game.keys[KeyHostName] = "Named now";
    game.reporter.StateChanged();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // at(0) throws if the row vanishes during the update, which fails the test where operator[]
    // would read past the end.
    while (Servers().at(0).players != 3 && std::chrono::steady_clock::now() < deadline) {
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    rows = Servers();
    // Still one row: the update was matched to the existing entry and not added as a second one.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].players, 3u);
    EXPECT_EQ(rows[0].hostName, "Named now");
}

TEST_F(GameList, ARefreshWhileAQueryRunsKeepsTheList) {
    Host("Ann's game", "1");
    ASSERT_TRUE(query.Start());
    query.Refresh();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits for the first row and not for the end of the update, so that the second Refresh() can
    // come while the first query is still running.
    while (Servers().empty() && std::chrono::steady_clock::now() < deadline) {
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(Servers().size(), 1u);
    query.Refresh();
    // Checked with no Pump() in between, so the row seen here is the one already listed and not a
    // new answer.
    EXPECT_EQ(Servers().size(), 1u);
}

TEST_F(GameList, TheInternetListAsksOnlyTheNamedHosts) {
    Host("Ann's game", "1");
    ASSERT_TRUE(query.Start());
    query.SetInternet(true);
    EXPECT_TRUE(RefreshAndWait().empty()) << "no host is named by default";

    auto* hosts = Cfg::FindVar<std::string>("cl_net_query_hosts");
    ASSERT_NE(hosts, nullptr);
    // The .invalid domain is reserved and never resolves. The game is still expected, so a name
    // that fails, or the space after the comma, must not stop the next host from being asked.
    ASSERT_TRUE(hosts->Set("no-such-host.invalid, 127.0.0.1"));
    const auto rows = RefreshAndWait();
    // Put back before the checks, because a failed ASSERT returns at once and would leave the
    // setting changed for later tests.
    hosts->Set("");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].hostName, "Ann's game");
    EXPECT_EQ(PlayersText(rows[0]), "1/4");
}

TEST_F(GameList, ARemovedServerLeavesTheList) {
    Host("Ann's game", "1");
    ASSERT_TRUE(query.Start());
    const auto rows = RefreshAndWait();
    ASSERT_EQ(rows.size(), 1u);
    ServerRecord gone;
    // Only the handle is filled in, so the row has to be found by that alone. The event is handed
    // over directly, while the game itself is still running.
    gone.handle = rows[0].handle;
    query.OnBrowserCallback(BrowserEvent::ServerRemoved, gone);
    EXPECT_TRUE(Servers().empty());
}

} // namespace
