// Games answer on the query port and a browser lists them: real UDP sockets on the loopback interface
// of a network of the test's own, where a broadcast reaches every game on the machine.
#include "Platform/Online/Availability.h"
#include "Platform/Online/Keys.h"
#include "Platform/Online/QueryReporter.h"
#include "Platform/Online/ServerBrowser.h"
#include "Platform/Socket.h"
#include "Tests/Support/PrivateNetwork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

// Runs as a global initialiser, before the tests open their sockets.
const bool kPrivateNetwork = Tests::UsePrivateNetwork();

using namespace Platform::Online;

constexpr uint16_t kPort = 31321;
constexpr const char* kGame = "sablecrest";

// One listed game: its keys are plain fields that a test changes.
struct FakeGame {
    std::string name;
    std::string version = "v1";
    std::vector<std::string> players;
    int maxPlayers = 4;
    QueryReporter reporter;

    // The callbacks capture this, so a FakeGame must stay at one address once built; Host
    // therefore keeps each one behind a unique_ptr.
    explicit FakeGame(std::string hostName, std::string gameName = kGame) : name(std::move(hostName)) {
        ReporterCallbacks callbacks;
        // The fields are read at the time of the call, so a test may change them after the
        // reporter has started and the next answer shows the new values.
        callbacks.serverKey = [this](int key) -> std::string {
            switch (key) {
            case KeyHostName:
                return name;
            case KeyGameVersion:
                return version;
            case KeyNumPlayers:
                return std::to_string(players.size());
            case KeyMaxPlayers:
                return std::to_string(maxPlayers);
            default:
                return "";
            }
        };
        // Index is a row of players, and at() throws if the reporter asks beyond the count given
        // below. Other player keys, such as KeyPing, are answered with "0".
        callbacks.playerKey = [this](int key, int index) {
            return key == KeyPlayer ? players.at(static_cast<size_t>(index)) : std::string("0");
        };
        // Only the keys listed here are offered. The map name is left out, which lets a test check
        // that an unanswered key has no value.
        callbacks.keyList = [](KeyKind kind) {
            return kind == KeyKind::Server
                       ? std::vector<int>{KeyHostName, KeyGameVersion, KeyNumPlayers, KeyMaxPlayers}
                   : kind == KeyKind::Player ? std::vector<int>{KeyPlayer, KeyPing}
                                             : std::vector<int>{};
        };
        callbacks.count = [this](KeyKind kind) {
            return kind == KeyKind::Player ? static_cast<int>(players.size()) : 0;
        };
        ReporterSettings settings;
        // Games hosted together all use this one port, so address and port do not tell them apart.
        settings.queryPort = kPort;
        settings.gameName = std::move(gameName);
        // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used
        // in a constructor.
        EXPECT_EQ(reporter.Start(settings, callbacks), ReporterError::None);
    }
};

struct Listing : testing::Test {
    std::vector<std::unique_ptr<FakeGame>> games;
    // Declared before the browser, whose callback appends here, so that it outlives the browser.
    std::vector<std::pair<BrowserEvent, ServerHandle>> events;
    ServerBrowser browser{
        kGame, kPort, [this](BrowserEvent e, const ServerRecord& s) { events.emplace_back(e, s.handle); }};

    // The reference stays valid when more games are hosted: the vector may move its pointers, but
    // not the games they own.
    FakeGame& Host(std::string name, std::string gameName = kGame) {
        return *games.emplace_back(std::make_unique<FakeGame>(std::move(name), std::move(gameName)));
    }
    // Everything runs on the test's thread, so a game answers and the browser listens only when
    // this gives them a turn. The games go first, so an answer sent in this turn can be read by
    // the browser in the same one.
    void Pump() {
        for (auto& game : games)
            game->reporter.Think();
        browser.Think();
    }
    // Turns the games and the browser until the browser's update has ended.
    void RunUpdate() {
        // Bounds the wait: an update that never ends makes the checks that follow fail instead of
        // hanging the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        do {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (browser.IsUpdating() && std::chrono::steady_clock::now() < deadline);
        Pump();
    }
    // The pointers lead into the browser's own list, so fetch them again after anything that may
    // change it.
    std::vector<const ServerRecord*> Servers() const {
        std::vector<const ServerRecord*> list;
        for (const auto& [handle, record] : browser.GetServers())
            list.push_back(&record);
        return list;
    }
};

TEST(Availability, AnswersAtOnceWithoutANetwork) {
    AvailabilityCheck check;
    EXPECT_EQ(check.Poll(), Availability::Waiting);
    // The same object is started twice, and each Start replaces the earlier result; the first Poll
    // after it already has the answer.
    check.Start(kGame);
    EXPECT_EQ(check.Poll(), Availability::Available);
    check.Start("");
    EXPECT_EQ(check.Poll(), Availability::Unavailable);
}

TEST_F(Listing, ABroadcastOnLoopbackListsEveryGameOnTheMachine) {
    Host("Ann's game").players = {"Ann"};
    Host("Bob's game").players = {"Bob", "Cy"};
    ASSERT_TRUE(browser.UpdateLan());
    EXPECT_EQ(browser.GetListState(), ListState::LanBrowsing);
    RunUpdate();

    const auto servers = Servers();
    ASSERT_EQ(servers.size(), 2u);
    // The order in which games are listed is not fixed, so they are looked up by name.
    std::map<std::string, const ServerRecord*> byName;
    for (const ServerRecord* s : servers)
        byName[*s->Value("hostname")] = s;
    ASSERT_TRUE(byName.contains("Ann's game") && byName.contains("Bob's game"));
    EXPECT_EQ(byName["Ann's game"]->IntValue("numplayers"), 1);
    EXPECT_EQ(byName["Bob's game"]->IntValue("numplayers"), 2);
    EXPECT_EQ(byName["Bob's game"]->IntValue("maxplayers"), 4);
    // One row for each player, one column for each player key: row 1 is the second player, and
    // column 0 is KeyPlayer, the first in the key list.
    EXPECT_EQ(byName["Bob's game"]->answer.players.at(1).at(0), "Cy");
    EXPECT_EQ(byName["Ann's game"]->AddressText(), "127.0.0.1");
    EXPECT_EQ(byName["Ann's game"]->where.port, kPort);
    // Both games share an address and a port, yet each must get a handle of its own.
    EXPECT_NE(byName["Ann's game"]->handle, byName["Bob's game"]->handle);
    EXPECT_FALSE(byName["Ann's game"]->Value("mapname")) << "a key the game did not answer";
    EXPECT_EQ(events.back().first, BrowserEvent::UpdateComplete);
}

TEST_F(Listing, AnotherGameNameIsNotAnswered) {
    // This game listens on the same port, so the query can reach it and only the name keeps it off
    // the list.
    Host("Other", "someothergame");
    browser.UpdateLan();
    RunUpdate();
    EXPECT_TRUE(browser.GetServers().empty());
}

TEST_F(Listing, MalformedDatagramsAreIgnoredOnBothSides) {
    FakeGame& game = Host("Ann's game");
    Platform::Online::UdpSocket stranger;
    ASSERT_TRUE(stranger.Open(Platform::kAnyAddress, 0));
    // From nothing at all, through a bare four-byte start and a slightly longer one, to 3000 bytes
    // that lack that start altogether.
    const std::vector<std::vector<uint8_t>> junk = {{},
                                                    {'S', 'C', 'Q', '?'},
                                                    {'S', 'C', 'Q', '?', 1, 0, 0, 0, 0, 200, 's'},
                                                    std::vector<uint8_t>(3000, 0xff)};
    for (const auto& bytes : junk)
        stranger.SendTo({Platform::kLoopbackAddress, kPort}, bytes);
    game.reporter.Think();
    EXPECT_TRUE(game.reporter.IsRunning());

    ASSERT_TRUE(browser.UpdateLan());
    // The browser's own port gets the junk too, and a well-formed answer to a query it never sent.
    QueryAnswer forged;
    // The game name and the keys are what the browser would accept, so the token is what must give
    // this answer away.
    forged.token = 12345;
    forged.gameName = kGame;
    forged.server = {{KeyHostName, "forged"}};
    // The browser has not had a turn since UpdateLan, so the junk and the forged answer are sent
    // before it first reads its port.
    const Endpoint browserEnd{Platform::kLoopbackAddress, browser.GetLocalPort()};
    for (const auto& bytes : junk)
        stranger.SendTo(browserEnd, bytes);
    stranger.SendTo(browserEnd, EncodeAnswer(forged));
    RunUpdate();
    const auto servers = Servers();
    ASSERT_EQ(servers.size(), 1u);
    EXPECT_EQ(*servers[0]->Value("hostname"), "Ann's game");
}

TEST_F(Listing, AGameThatChangesTellsTheBrowsersThatAsked) {
    FakeGame& game = Host("Ann's game");
    game.players = {"Ann"};
    browser.UpdateLan();
    RunUpdate();
    ASSERT_EQ(Servers().size(), 1u);
    // Drops the events of the finished update, so that the first one seen below comes from the
    // change.
    events.clear();

    game.players.push_back("Bob");
    game.reporter.StateChanged();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // RunUpdate would not do here: no update is running, so it would stop after its first turns,
    // perhaps before the news arrives.
    while (events.empty() && std::chrono::steady_clock::now() < deadline) {
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].first, BrowserEvent::ServerUpdated);
    // The known record is changed in place, from one player to two, and no second one is added.
    EXPECT_EQ(Servers().size(), 1u);
    EXPECT_EQ(Servers()[0]->IntValue("numplayers"), 2);
}

TEST_F(Listing, NamedHostsAreAskedDirectlyAndKeepOnlyTheAskedKeys) {
    Host("Ann's game");
    // Only the first address leads to the game: it names no port, so the browser's own is used. An
    // unknown host, port 0 and a port where no game listens must neither fail the call nor add a
    // server.
    ASSERT_TRUE(
        browser.UpdateInternet({"127.0.0.1", "no-such-host.invalid", "127.0.0.1:0", "127.0.0.1:31322"},
                               {KeyHostName, KeyNumPlayers}));
    EXPECT_TRUE(browser.HasPendingQueries());
    RunUpdate();
    const auto servers = Servers();
    ASSERT_EQ(servers.size(), 1u);
    EXPECT_EQ(*servers[0]->Value("hostname"), "Ann's game");
    // The default of -1 tells an answered "0" from a missing key.
    EXPECT_EQ(servers[0]->IntValue("numplayers", -1), 0);
    // The game offers its version too, but the caller did not ask for it.
    EXPECT_FALSE(servers[0]->Value("gamever"));
}

TEST_F(Listing, AnAnswerToAnEarlierQueryIsNotTakenByALaterOne) {
    Host("Ann's game");
    browser.UpdateLan();
    RunUpdate();
    ASSERT_EQ(Servers().size(), 1u);
    browser.Clear();
    // With the game gone nobody can answer the second query, so a listed server could only come
    // from the first.
    games.clear();
    browser.UpdateLan();
    RunUpdate();
    EXPECT_TRUE(Servers().empty());
}

} // namespace
