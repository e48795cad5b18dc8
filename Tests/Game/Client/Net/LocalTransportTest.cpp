// The in-process pipe: two linked endpoints in one process.
#include "Game/Client/Net/svrLocalClientConnection.h"
#include "Game/Client/Net/svrLocalServerConnection.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

// Joins two ends of the same class and checks that bytes cross in order, that both sides notice
// the end of a link, and that no end keeps a peer that was freed or linked elsewhere. One SetPeer
// call links both directions. The constructor uses EXPECT because a fatal assertion returns from
// its function, which a constructor does not allow.
struct Pipe {
    Pipe() { EXPECT_TRUE(client->SetPeer(server.get())); }
    std::unique_ptr<svrLocalClientConnection> client = std::make_unique<svrLocalClientConnection>();
    std::unique_ptr<svrLocalClientConnection> server = std::make_unique<svrLocalClientConnection>();
};

TEST(LocalTransport, OneLinkJoinsBothEndsAndBytesArriveInOrder) {
    Pipe pipe;
    EXPECT_TRUE(pipe.client->IsConnected());
    EXPECT_TRUE(pipe.server->IsConnected());
    EXPECT_FALSE(pipe.server->HasData());

    kaNetPacket stop;
    stop.Begin(PackUnitStopRequest);
    stop.WriteU32(0x11223344);
    ASSERT_TRUE(pipe.client->SendPacket(stop));
    ASSERT_EQ(pipe.client->Send("ab", 2), 2);

    ASSERT_TRUE(pipe.server->HasData());
    uint8_t bytes[16];
    // The pipe carries bytes, not packets. The stop packet takes 8 bytes, a header of 4 and the id
    // with its low byte first, so five bytes end on 0x44. The next read gives 0x33, 0x22, 0x11,
    // 'a', 'b' across the border of the two sends.
    ASSERT_EQ(pipe.server->Receive(bytes, 5), 5);
    EXPECT_EQ(bytes[0], 8);
    EXPECT_EQ(bytes[4], 0x44);
    ASSERT_EQ(pipe.server->Receive(bytes, sizeof bytes), 5);
    EXPECT_EQ(bytes[3], 'a');
    EXPECT_EQ(bytes[4], 'b');
    EXPECT_FALSE(pipe.server->HasData());
}

// Either side may end the link for both. What was sent before can still be read, after which
// Receive and Send return 0.
TEST(LocalTransport, ADisconnectEndsBothSidesButKeepsWhatWasSent) {
    Pipe pipe;
    ASSERT_EQ(pipe.server->Send("bye", 3), 3);
    EXPECT_TRUE(pipe.server->Disconnect(true));
    EXPECT_FALSE(pipe.server->IsConnected());
    EXPECT_FALSE(pipe.client->IsConnected());

    uint8_t bytes[8];
    ASSERT_TRUE(pipe.client->HasData());
    EXPECT_EQ(pipe.client->Receive(bytes, sizeof bytes), 3) << "sent before the end";
    EXPECT_EQ(pipe.client->Receive(bytes, sizeof bytes), 0);
    EXPECT_EQ(pipe.client->Send("x", 1), 0);
    kaNetPacket stop;
    stop.Begin(PackUnitStopRequest);
    EXPECT_FALSE(pipe.client->SendPacket(stop));
}

TEST(LocalTransport, AReleasedEndLeavesItsPeerUnlinked) {
    Pipe pipe;
    // The smart pointer gives the end up first, so that it does not delete what Release has let
    // go.
    pipe.server.release()->Release();
    EXPECT_FALSE(pipe.client->IsConnected());
    EXPECT_EQ(pipe.client->Send("x", 1), 0);
}

TEST(LocalTransport, AnEndLinkedAnewLeavesItsFormerPeerUnlinked) {
    Pipe pipe;
    auto second = std::make_unique<svrLocalClientConnection>();
    // Linking the server end to a second client has to clear the first client's pointer to it as
    // well.
    ASSERT_TRUE(pipe.server->SetPeer(second.get()));
    EXPECT_FALSE(pipe.client->IsConnected());
    EXPECT_TRUE(second->IsConnected());

    // Freeing the end through its new link must not leave the first client pointing at it.
    pipe.server.reset();
    EXPECT_FALSE(second->IsConnected());
    EXPECT_EQ(pipe.client->Send("x", 1), 0);

    auto third = std::make_unique<svrLocalClientConnection>();
    ASSERT_TRUE(pipe.client->SetPeer(third.get()));
    // Unlinking with a null peer works in both directions, so the third end is no longer connected
    // either.
    ASSERT_TRUE(pipe.client->SetPeer(nullptr));
    EXPECT_FALSE(third->IsConnected()) << "an unlinked end is no peer of anybody";
}

// The bytes are sent singly and read in chunks of up to 256, so reads and writes overlap at
// changing places.
TEST(LocalTransport, EndsOnTwoThreadsPassEveryByte) {
    Pipe pipe;
    constexpr int kBytes = 20000;
    std::thread sender([&] {
        for (int i = 0; i < kBytes; ++i) {
            // The value wraps after 255. The reader casts its own count in the same way, so byte
            // 300 is expected as 44.
            const uint8_t byte = static_cast<uint8_t>(i);
            ASSERT_EQ(pipe.client->Send(&byte, 1), 1);
        }
    });
    int received = 0;
    bool inOrder = true;
    while (received < kBytes) {
        uint8_t bytes[256];
        // A read of an empty pipe returns 0, and the loop simply tries again until all bytes are
        // in.
        const int count = pipe.server->Receive(bytes, sizeof bytes);
        for (int i = 0; i < count; ++i)
            inOrder = inOrder && bytes[i] == static_cast<uint8_t>(received + i);
        received += count;
    }
    sender.join();
    EXPECT_TRUE(inOrder);
}

} // namespace

TEST(LocalTransport, TheInProcessListenerHandsOutItsServerEndOncePerConnect) {
    svrLocalServerConnection listener;
    EXPECT_TRUE(listener.Listen());
    EXPECT_FALSE(listener.HasPendingConnection());
    svrLocalClientConnection client;
    ASSERT_TRUE(listener.Connect(&client));
    ASSERT_TRUE(listener.HasPendingConnection());
    // The accepted end is let go through Release instead of delete, because the listener hands out
    // the same end again later.
    std::unique_ptr<svrIClientConnection, void (*)(svrIClientConnection*)> serverEnd(
        listener.Accept(), [](svrIClientConnection* end) { end->Release(); });
    ASSERT_TRUE(serverEnd);
    EXPECT_FALSE(listener.HasPendingConnection());
    ASSERT_EQ(client.Send("hi", 2), 2);
    uint8_t bytes[4];
    EXPECT_EQ(serverEnd->Receive(bytes, sizeof bytes), 2);

    // The listener lives on the stack here, and its Release must leave it usable for another
    // connect.
    listener.Release();
    ASSERT_TRUE(listener.Connect(&client)) << "the listener outlives its release";
    EXPECT_TRUE(listener.HasPendingConnection());
    // The second Accept is only compared and not stored, as `serverEnd` already holds that end.
    EXPECT_EQ(listener.Accept(), serverEnd.get()) << "the same end again";
}
