// The connection manager with the real server library on its own thread and the real TCP transport:
// it makes the listener and the server, connects the network client and lets everything go in order.
#include "Engine/Api/wkICore.h"
#include "Game/Client/Net/clConnectionManager.h"
#include "Platform/SharedLibrary.h"
#include "Tests/Game/Client/Net/Support/RecordingSession.h"
#include "Tests/Support/LoadedCore.h"
#include "Tests/Support/PrivateNetwork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Runs whole games between a connection manager and a server from the server library, over TCP on
// the local host. A start goes in a fixed order: CreateNetworkTransports, then a server, then
// ConnectRemote, after which Await runs client frames until the login has gone far enough. The
// other tests check what remains after a refusal, a taken port, a missing map or a replay that
// does not open. The call in this initialiser runs during the start of the program, before a test
// opens its first socket.
const bool kPrivateNetwork = Tests::UsePrivateNetwork();

using Clock = std::chrono::steady_clock;
using Reach = svrTcpServerConnection::Reach;

// The library is a member so that it stays loaded through TearDown: the manager and the server it
// made run code from it. Members are destroyed in reverse order, so the library closes after
// `connections` and `session` are gone.
class ConnectionManager : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(engine.Load());
        core = engine.Get();
        serverLibrary = Platform::SharedLibrary::Open("server.dll");
        ASSERT_TRUE(serverLibrary) << Platform::SharedLibrary::LastError();
        // The pointer points into the library and is valid only while the library stays loaded.
        createServer = serverLibrary->Find<svrCreateServerInterfaceFunction>(kCreateServerInterfaceName);
        ASSERT_TRUE(createServer);
        connections = NewManager();
    }

    // The manager goes first, since it was built on the core that the engine releases next.
    void TearDown() override {
        connections.reset();
        engine.Release();
    }

    // Every manager made here shares the core and the one recording session. The return type of
    // the lambda is spelled out because a deduced one would drop the reference and return a copy.
    std::unique_ptr<clConnectionManager> NewManager() {
        return std::make_unique<clConnectionManager>(*core, createServer,
                                                     [this]() -> clIGameSession& { return session; });
    }

    // Frames of the program until the client is in `wanted` or a few seconds have passed.
    bool Await(ClientNetState wanted) {
        // The limit is ten seconds. False means either that it ran out or that the connection
        // ended first, so a refused login does not wait for the deadline.
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        // The client is fetched once per call, and it needs a connection: the client of a replay
        // has none and cannot be awaited.
        clClientNet* net = connections->GetNetworkClient();
        while (net->GetState() != wanted) {
            if (Clock::now() > deadline || !net->GetConnection()->IsConnected())
                return false;
            // The server works on its own thread, so the pause gives it time to answer before the
            // next client frame.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            net->Update();
        }
        return true;
    }

    Tests::LoadedCore engine;
    wkICore* core = nullptr;
    std::unique_ptr<Platform::SharedLibrary> serverLibrary;
    svrCreateServerInterfaceFunction* createServer = nullptr;
    Tests::RecordingSession session;
    std::unique_ptr<clConnectionManager> connections;
};

// A local game goes from the login into the level without further help, which is why InGame is
// awaited here and InLobby for a hosted game.
TEST_F(ConnectionManager, ASinglePlayerGameRunsOverTcpOnTheLocalHost) {
    ASSERT_TRUE(connections->CreateNetworkTransports(Reach::LoopbackOnly));
    ASSERT_TRUE(connections->CreateLocalServer("test.xml"));
    ASSERT_TRUE(connections->GetServer());
    EXPECT_TRUE(connections->GetServer()->IsLocalGame());
    ASSERT_TRUE(connections->ConnectRemote("127.0.0.1", ""));
    EXPECT_TRUE(connections->IsRemote());
    EXPECT_TRUE(Await(ClientNetState::InGame));
    EXPECT_EQ(session.levelStarts.size(), 1u);

    connections->Disconnect();
    EXPECT_FALSE(connections->GetNetworkClient());
    EXPECT_TRUE(connections->GetServer()) << "the server outlives its client";
}

TEST_F(ConnectionManager, AHostedGameTakesThePasswordOfItsPlayers) {
    ASSERT_TRUE(connections->CreateNetworkTransports(Reach::AnyInterface));
    ASSERT_TRUE(connections->CreateServer("test.xml", false));
    // The password is set on the running server before the first client connects.
    connections->GetServer()->SetPassword("birch");
    ASSERT_TRUE(connections->ConnectRemote("127.0.0.1", "birch"));
    EXPECT_TRUE(Await(ClientNetState::InLobby));
    EXPECT_FALSE(connections->GetServer()->IsLocalGame());

    // Connecting again replaces the first client, so the next Await watches the new login.
    ASSERT_TRUE(connections->ConnectRemote("127.0.0.1", "beech"));
    EXPECT_FALSE(Await(ClientNetState::InLobby));
    // Fetched after the second connect, so that it is the refused client. It stays in LoggingIn
    // and keeps the reason the server sent.
    clClientNet* refused = connections->GetNetworkClient();
    EXPECT_FALSE(refused->GetConnection()->IsConnected());
    EXPECT_EQ(refused->GetDisconnectReason(), clDisconnectReason::WrongPassword);
    EXPECT_EQ(refused->GetState(), ClientNetState::LoggingIn);
}

// Both managers start the same map, so the port is the only thing that differs for the second one.
// Making its transports still succeeds; the clash shows when the server is created.
TEST_F(ConnectionManager, ATakenPortMakesNoServer) {
    ASSERT_TRUE(connections->CreateNetworkTransports(Reach::LoopbackOnly));
    ASSERT_TRUE(connections->CreateLocalServer("test.xml"));
    auto second = NewManager();
    ASSERT_TRUE(second->CreateNetworkTransports(Reach::LoopbackOnly));
    EXPECT_FALSE(second->CreateLocalServer("test.xml"));
    EXPECT_FALSE(second->GetServer());
    EXPECT_TRUE(second->GetListener()) << "the listener waits for the next start";
}

TEST_F(ConnectionManager, AMissingMapMakesNoServerAndDisconnectWithoutAClientDoesNothing) {
    ASSERT_TRUE(connections->CreateNetworkTransports(Reach::LoopbackOnly));
    EXPECT_FALSE(connections->CreateLocalServer("no_such_map.xml"));
    EXPECT_FALSE(connections->GetServer());
    // Nothing was connected in this test, so Disconnect has to cope without a client.
    connections->Disconnect();
    EXPECT_FALSE(connections->GetNetworkClient());
}

// "Play again" after a replay starts the file given last, also when it would not open.
TEST_F(ConnectionManager, AReplayIsRememberedEvenWhenItsFileDoesNotOpen) {
    // The result is not checked: no server was started, and the call is made only to turn the
    // manager remote, so that the replay has something to change back.
    connections->ConnectRemote("127.0.0.1", "");
    ASSERT_TRUE(connections->IsRemote());
    EXPECT_FALSE(connections->ConnectReplay("Replay\\no_such_replay.rep"));
    EXPECT_EQ(connections->GetReplayFile(), "Replay\\no_such_replay.rep");
    EXPECT_FALSE(connections->IsRemote());
    ASSERT_TRUE(connections->GetNetworkClient());
    // The failed replay leaves a client, but one without a connection.
    EXPECT_FALSE(connections->GetNetworkClient()->GetConnection());
}

// The second CreateNetworkTransports comes without a Disconnect before it, so it must itself let
// go of the running client and server.
TEST_F(ConnectionManager, ANewStartReleasesTheOldGameFirst) {
    ASSERT_TRUE(connections->CreateNetworkTransports(Reach::LoopbackOnly));
    ASSERT_TRUE(connections->CreateLocalServer("test.xml"));
    ASSERT_TRUE(connections->ConnectRemote("127.0.0.1", ""));
    ASSERT_TRUE(Await(ClientNetState::InGame));
    // The port is free again only once the old server and listener are gone.
    ASSERT_TRUE(connections->CreateNetworkTransports(Reach::LoopbackOnly));
    // Creating the transports has already dropped the old client, before a new server or client is
    // asked for.
    EXPECT_FALSE(connections->GetNetworkClient());
    ASSERT_TRUE(connections->CreateLocalServer("test.xml"));
    ASSERT_TRUE(connections->ConnectRemote("127.0.0.1", ""));
    EXPECT_TRUE(Await(ClientNetState::InGame));
}

} // namespace
