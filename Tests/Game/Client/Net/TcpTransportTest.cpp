// The TCP transport over the loopback interface of a network of the test's own.
#include "Engine/Api/wkOwned.h"
#include "Game/Client/Net/svrTcpClientConnection.h"
#include "Game/Client/Net/svrTcpServerConnection.h"
#include "Tests/Support/PrivateNetwork.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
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

// A peer with a small receive window that reads nothing, or a little now and then, so that every send
// of the server's waits on it. Either way one send on the accepted connection gives up when the send
// time-out has passed since it began, and closes the connection.
TEST(TcpServedConnection, ASendGivesUpAtTheTimeOutHoweverLittleThePeerReads) {
    using Clock = std::chrono::steady_clock;
    constexpr double kTimeOutSeconds = svrTcpServerConnection::kSendTimeoutMs / 1000.0;
    constexpr double kLateSeconds = 2.0;
    struct Reader {
        const char* name;
        size_t bytesEachTime;
    };
    for (const Reader reader : {Reader{"stalled", 0}, Reader{"trickling", 2048}}) {
        SCOPED_TRACE(reader.name);
        Listener host{Reach::LoopbackOnly};
        ASSERT_TRUE(host.listener->Listen());
        const int peer = ::socket(AF_INET, SOCK_STREAM, 0);
        const int window = 4096;
        setsockopt(peer, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(kGamePort);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_TRUE(Eventually([&] { return host.listener->HasPendingConnection(); }));
        wkOwned<svrIClientConnection> served(host.listener->Accept());
        ASSERT_TRUE(served);

        // Far more than the peer takes in the time: it reads at most 10 KiB a second.
        const std::vector<uint8_t> bytes(64u << 20, 0x5a);
        std::atomic<bool> done = false;
        int result = -1;
        const Clock::time_point start = Clock::now();
        double seconds = 0;
        std::thread sender([&] {
            result = served->Send(bytes.data(), static_cast<int>(bytes.size()));
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            done = true;
        });
        std::vector<uint8_t> taken(reader.bytesEachTime + 1);
        const Clock::time_point giveUp = start + std::chrono::seconds(30);
        while (!done && Clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (reader.bytesEachTime > 0)
                recv(peer, taken.data(), reader.bytesEachTime, MSG_DONTWAIT);
        }
        // A send that went on past the deadline ends once the peer is gone.
        ::close(peer);
        sender.join();
        EXPECT_EQ(result, 0);
        EXPECT_FALSE(served->IsConnected());
        EXPECT_GE(seconds, kTimeOutSeconds - 0.1);
        EXPECT_LE(seconds, kTimeOutSeconds + kLateSeconds);
    }
}

TEST(TcpClient, NoServerMeansNoConnection) {
    svrTcpClientConnection client;
    EXPECT_FALSE(client.Connect("127.0.0.1"));
    EXPECT_FALSE(client.Connect("no-such-host.invalid"));
}

} // namespace
