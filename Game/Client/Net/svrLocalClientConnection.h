// One end of an in-process pipe: two linked endpoints that hand each other their bytes in memory, for a
// client and a server in one process without a socket.
//
//     auto client = std::make_unique<svrLocalClientConnection>();
//     auto server = std::make_unique<svrLocalClientConnection>();
//     client->SetPeer(server.get());    // links both ways
//
// The two ends may be driven from two threads: every link and buffer is guarded by one lock of the
// pipes, so a send on one thread meets the other end whole or not at all, also while it is destroyed.
#pragma once

#include "Game/Common/Net/svrIClientConnection.h"

#include <cstdint>
#include <vector>

class svrLocalClientConnection : public svrIClientConnection {
public:
    svrLocalClientConnection() = default;
    // Unlinks both ends first, so that nothing is delivered to a freed endpoint.
    ~svrLocalClientConnection() override;
    svrLocalClientConnection(const svrLocalClientConnection&) = delete;
    svrLocalClientConnection& operator=(const svrLocalClientConnection&) = delete;

    uint32_t GetAddress() const override { return 0; }
    uint16_t GetPort() const override { return 0; }
    int Release() override;

    bool Connect(const char*) override { return true; }
    // Unlinks both ends, as a closed socket ends the stream for its peer too. What either end has not
    // read yet stays readable.
    bool Disconnect(bool graceful) override;
    bool IsConnected() const override;
    bool HasData() override;

    bool SendPacket(const kaNetPacket& packet) override { return SendFrame(packet); }
    // Without a peer: 0.
    int Send(const void* data, int length) override;
    // 0 once nothing is buffered; bytes delivered before the end are still read.
    int Receive(void* buffer, int size) override;

    // Links this endpoint and the peer to each other, after unlinking each from a former partner; null
    // unlinks this endpoint.
    bool SetPeer(svrIClientConnection* peer) override;
    bool Deliver(const void* data, unsigned length) override;

private:
    // Forgets the peer, and the peer forgets this end when it pointed back to it. Under the pipes' lock.
    void Unlink();

    svrIClientConnection* peer = nullptr; // not owned
    std::vector<uint8_t> received;        // oldest first
};
