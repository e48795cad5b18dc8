// A local game over the real TCP transport, with the server on its own thread at its own pace.
#include "Engine/Api/wkICore.h"
#include "Game/Client/Net/svrTcpClientConnection.h"
#include "Game/Client/Net/svrTcpServerConnection.h"
#include "Game/Server/Core/svrServer.h"
#include "Tests/Support/LoadedCore.h"
#include "Tests/Support/PrivateNetwork.h"
#include "Tests/Support/Server/TestClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Plays the opening of a game in real time through a loopback socket: the fixture starts a
// listening server and connects one client, and the test walks that client from hello through
// clock sync, joining and level loading to the running ticks. Each step waits in AwaitCount for
// the server's answer before the next request goes out. The network call in this initialiser runs
// before main, ahead of any socket the test opens.
const bool kPrivateNetwork = Tests::UsePrivateNetwork();

using Clock = std::chrono::steady_clock;

class TcpGame : public testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion inside Load only leaves Load, so the wrapper is what stops SetUp as
        // well.
        ASSERT_NO_FATAL_FAILURE(engine.Load());
        core = engine.Get();
        ASSERT_TRUE(listener.Listen());
        server = svrServer::Create(core, &listener, "test.xml", true, false, false);
        ASSERT_TRUE(server);
        auto connection = std::make_unique<svrTcpClientConnection>();
        ASSERT_TRUE(connection->Connect("127.0.0.1"));
        client = std::make_unique<Tests::TestClient>(std::move(connection));
    }

    // Runs even when SetUp stopped halfway, so the server may still be null. The engine goes last
    // because the server was created on its core.
    void TearDown() override {
        client.reset();
        if (server)
            server->Release();
        engine.Release();
    }

    // Collects until `type` has come `count` times in all, or a few seconds have passed.
    bool AwaitCount(PacketType type, size_t count) {
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        // Counts run over the client's whole life, so a packet that was already collected
        // satisfies the wait at once.
        while (client->Count(type) < count) {
            if (Clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            client->Collect(0);
        }
        return true;
    }

    Tests::LoadedCore engine;
    wkICore* core = nullptr;
    svrTcpServerConnection listener{svrTcpServerConnection::Reach::LoopbackOnly};
    svrIServer* server = nullptr;
    std::unique_ptr<Tests::TestClient> client;
};

TEST_F(TcpGame, FromHelloToATickEveryTenthOfASecond) {
    client->SendBytes({0x08, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x40});
    ASSERT_TRUE(AwaitCount(PackHello, 1));
    EXPECT_EQ(client->Of(PackHello)[0].frame,
              (std::vector<uint8_t>{0x08, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x40}));

    for (uint32_t round = 1; round <= 10; ++round) {
        client->ClockSync(round * 100);
        ASSERT_TRUE(AwaitCount(PackClockSyncReply, round));
    }
    EXPECT_EQ(client->Count(PackClockSyncReply), 10u);

    client->JoinRequest("Solo");
    ASSERT_TRUE(AwaitCount(PackJoinReply, 1));
    kaNetPacket reply = client->Last(PackJoinReply);
    EXPECT_EQ(reply.ReadU8(), 0);
    EXPECT_EQ(reply.ReadU8(), 1) << "player";
    EXPECT_EQ(reply.ReadU8(), 1) << "side";
    ASSERT_TRUE(AwaitCount(PackLevelLoaded, 1));

    client->LevelLoaded();
    ASSERT_TRUE(AwaitCount(PackGameStart, 1));
    const auto start = Clock::now();
    // Ticks collected together with the game start are left out, so the wait below is for ten
    // further ones. The first of them may come at once, which leaves about nine periods, 900 ms,
    // as the shortest regular span.
    const size_t ticksBefore = client->Count(PackTick);
    ASSERT_TRUE(AwaitCount(PackTick, ticksBefore + 10));
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    // Ten ticks at a period of 100 ms, with room for a busy machine.
    EXPECT_GT(elapsed, 700);
    EXPECT_LT(elapsed, 3000);
    EXPECT_TRUE(client->DisconnectReasons().empty());
}

} // namespace
