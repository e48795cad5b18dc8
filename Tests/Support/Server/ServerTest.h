// A real server on the small test map, for tests that play a game through the wire protocol. The test
// turns every tick itself, on a held engine clock and a seeded generator, so a game runs the same every
// time; its players are clients at the far end of real connections.
//
//     class Lobby : public Tests::ServerTest {};
//
//     TEST_F(Lobby, AJoinedPlayerHearsOfTheOthers) {
//         TestClient& anna = JoinAsHost("Anna");
//         TestClient& ben = Join("Ben");
//         EXPECT_EQ(anna.Last(PackLobbyPlayer).ReadU8(), ben.GetId());
//         PlayFromLobby(anna);
//         ben.MoveRequest(unitId, {50, 70});
//         Tick(10);
//     }
//
// A test that needs another kind of game sets `options` in its constructor.
#pragma once

#include "Tests/Support/Server/TestClient.h"
#include "Tests/Support/Server/TestListener.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>

class svrServer;
class wkICore;

namespace Platform {
class SharedLibrary;
}

namespace Tests {

struct ServerOptions {
    std::string map = "test.xml";
    // A single-player game: the first join starts the level at once.
    bool localGame = false;
    std::string password;
    uint32_t seed = 1;
    // A hosted game that keeps statistics.
    bool reportStats = false;
};

class ServerTest : public testing::Test {
public:
    // Seconds of engine time per tick: the server's period.
    static constexpr double kTickSeconds = 0.1;
    // The engine clock's reading when every test begins: half a millisecond past a whole one, so that
    // whole-millisecond readings never fall on a rounding edge.
    static constexpr double kStartSeconds = 100.0005;
    // 127.0.0.1 in network byte order: where the host's own connection comes from.
    static constexpr uint32_t kLoopbackAddress = 0x0100007f;

protected:
    ServerTest();
    ~ServerTest() override;

    void SetUp() override;
    void TearDown() override;

    // A client whose connection the server accepts on the next tick; `address` as in TestListener.
    TestClient& Connect(uint32_t address = 0);
    // Connect, the handshake, ten clock rounds and the join; the client is then in the lobby, or in the
    // game of a local server. Fails the test when the server refuses.
    TestClient& Join(const std::string& name, const std::optional<std::string>& password = std::nullopt,
                     uint32_t address = 0);
    // Join over the loopback address, as the player who hosts the game connects.
    TestClient& JoinAsHost(const std::string& name,
                           const std::optional<std::string>& password = std::nullopt);
    // Every player joined reports the level loaded, and the game starts.
    void StartGame();
    // The host starts the level, every player loads it, and the game runs.
    void PlayFromLobby(TestClient& host);

    // Moves the clock on by one period, turns one server tick and collects what each client received.
    void Tick(int count = 1);

    // Ends this game and its clients, and makes a new server that resumes the saved game `name` when its
    // first client connects, as the program does for a load. Fails the test when it is not made.
    void Resume(const std::string& name);

    svrServer& Server() const { return *server; }
    // The server's listener, for a client that connects through its own transport.
    svrIServerConnection& Listener() { return listener; }
    wkICore& Core() const { return *core; }
    uint32_t Ticks() const { return ticks; }

    ServerOptions options;

private:
    struct Engine;

    std::unique_ptr<Engine> engine;
    wkICore* core = nullptr;
    TestListener listener;
    svrServer* server = nullptr;
    std::deque<TestClient> clients;
    uint32_t ticks = 0;
};

} // namespace Tests
