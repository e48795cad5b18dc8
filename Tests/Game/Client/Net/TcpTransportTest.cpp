// The TCP transport over the loopback interface of a network of the test's own.
#include "Engine/Api/wkOwned.h"
#include "Game/Client/Net/svrTcpClientConnection.h"
#include "Game/Client/Net/svrTcpServerConnection.h"
#include "Tests/Support/PrivateNetwork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

const bool kPrivateNetwork = Tests::UsePrivateNetwork();

using Reach = svrTcpServerConnection::Reach;

// Real sockets answer in their own time: waits up to a few seconds for the condition.
template <typename Condition>
bool Eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

struct Listener {
    explicit Listener(Reach reach) : listener(new svrTcpServerConnection(reach)) {}
    ~Listener() { listener->Release(); }
    svrTcpServerConnection* listener;
};

class TcpTransport : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.listener->Listen()); }

    // Connects a client to `address` and accepts it on the host.
    void Join(const char* address = "127.0.0.1") {
        ASSERT_TRUE(client.Connect(address));
        ASSERT_TRUE(Eventually([&] { return host.listener->HasPendingConnection(); }));
        served.reset(host.listener->Accept());
        ASSERT_TRUE(served);
    }

    static std::vector<uint8_t> ReceiveAll(svrIClientConnection& from, size_t count) {
        std::vector<uint8_t> bytes;
        uint8_t buffer[0x4000];
        Eventually([&] {
            if (from.HasData()) {
                const int received = from.Receive(buffer, sizeof buffer);
                if (received > 0)
                    bytes.insert(bytes.end(), buffer, buffer + received);
            }
            return bytes.size() >= count;
        });
        return bytes;
    }

    Listener host{Reach::AnyInterface};
    svrTcpClientConnection client;
    wkOwned<svrIClientConnection> served;
};

TEST_F(TcpTransport, APacketCrossesWholeInBothDirections) {
    Join();
    kaNetPacket hello;
    hello.Begin(PackHello);
    hello.WriteU32(kProtocolVersion);
    ASSERT_TRUE(client.SendPacket(hello));
    const std::vector<uint8_t> wire = {0x08, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x40};
    EXPECT_EQ(ReceiveAll(*served, 8), wire);

    ASSERT_EQ(served->Send(wire.data(), 8), 8);
    EXPECT_EQ(ReceiveAll(client, 8), wire);
}

TEST_F(TcpTransport, BothEndsKnowTheirPeerUntilTheyDisconnect) {
    Join();
    EXPECT_EQ(served->GetAddress(), 0x0100007fu);
    EXPECT_NE(served->GetPort(), 0);
    EXPECT_EQ(client.GetAddress(), 0x0100007fu);
    EXPECT_EQ(client.GetPort(), Platform::PortToNetwork(kGamePort));

    EXPECT_TRUE(client.Disconnect(false));
    EXPECT_FALSE(client.IsConnected());
    EXPECT_EQ(client.GetAddress(), 0u);
    EXPECT_EQ(client.GetPort(), 0);
    EXPECT_FALSE(client.Disconnect(true));
}

TEST_F(TcpTransport, AHostNameGoesThroughTheResolver) {
    Join("localhost");
    EXPECT_EQ(client.GetAddress(), 0x0100007fu);
}

TEST_F(TcpTransport, AClosedPeerReadsAsDataAndThenAsTheEnd) {
    Join();
    kaNetPacket stop;
    stop.Begin(PackUnitStopRequest);
    stop.WriteU32(7);
    ASSERT_TRUE(client.SendPacket(stop));
    ASSERT_TRUE(client.Disconnect(true));

    EXPECT_EQ(ReceiveAll(*served, 8).size(), 8u); // what was sent before the end still arrives
    ASSERT_TRUE(Eventually([&] { return served->HasData(); }));
    uint8_t byte;
    EXPECT_EQ(served->Receive(&byte, 1), 0);
}

TEST_F(TcpTransport, OnlyWholeValidPacketsAreSent) {
    kaNetPacket stop;
    stop.Begin(PackUnitStopRequest);
    EXPECT_FALSE(client.SendPacket(stop)) << "not connected";

    Join();
    kaNetPacket empty;
    EXPECT_FALSE(client.SendPacket(empty)) << "an empty packet is not ok";
    kaNetPacket overfull;
    overfull.Begin(PackChat);
    overfull.WriteString(std::string(0x5000, 'x'));
    EXPECT_FALSE(overfull.IsOk());
    EXPECT_FALSE(client.SendPacket(overfull));
    EXPECT_FALSE(served->HasData());
}

TEST_F(TcpTransport, ASecondListenerOnTheSamePortFails) {
    Listener second{Reach::AnyInterface};
    EXPECT_FALSE(second.listener->Listen());
    EXPECT_FALSE(second.listener->HasPendingConnection());
}

TEST(TcpListener, ALocalGameTakesConnectionsOnlyFromTheLoopbackAddress) {
    for (const Reach reach : {Reach::LoopbackOnly, Reach::AnyInterface}) {
        Listener host{reach};
        ASSERT_TRUE(host.listener->Listen());
        // 127.0.0.2 reaches this machine, but not a socket bound to 127.0.0.1 alone.
        svrTcpClientConnection other;
        EXPECT_EQ(other.Connect("127.0.0.2"), reach == Reach::AnyInterface);
        svrTcpClientConnection own;
        EXPECT_TRUE(own.Connect("127.0.0.1"));
    }
}

TEST(TcpClient, NoServerMeansNoConnection) {
    svrTcpClientConnection client;
    EXPECT_FALSE(client.Connect("127.0.0.1"));
    EXPECT_FALSE(client.Connect("no-such-host.invalid"));
}

} // namespace
