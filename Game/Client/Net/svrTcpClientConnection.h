// The TCP endpoint that carries every game: the program's own connection to a server, and each
// connection that a server accepted from its listener.
#pragma once

#include "Game/Common/Net/svrIClientConnection.h"
#include "Platform/Socket.h"

#include <chrono>
#include <cstdint>

// The game's TCP port, for listening and for connecting.
constexpr uint16_t kGamePort = 31321;

class svrTcpClientConnection : public svrIClientConnection {
public:
    // Closed until Connect succeeds.
    svrTcpClientConnection() = default;
    // An accepted connection: open from the start, small packets leave at once.
    svrTcpClientConnection(Platform::Socket accepted, Platform::Peer peer);
    ~svrTcpClientConnection() override = default;

    uint32_t GetAddress() const override { return peer.address; }
    uint16_t GetPort() const override { return peer.port; }
    int Release() override;

    // A dotted address or a host name, on the game's port. A failure after the socket was made leaves
    // it open until Disconnect or Release, as the network client expects.
    bool Connect(const char* host) override;
    bool Disconnect(bool graceful) override;
    bool IsConnected() const override { return socket.IsOpen(); }
    // A failed poll closes the connection.
    bool HasData() override;

    bool SendPacket(const kaNetPacket& packet) override { return SendFrame(packet); }
    // Sends until every byte is out; a failed send closes the connection. With a send time limit, so
    // does a send that is still not out when the limit has passed.
    int Send(const void* data, int length) override;
    // The socket's own time-out ends one blocked send, but a reader that takes a few bytes now and then
    // would let the sends of one packet take that time again and again. 0: no limit.
    void SetSendTimeLimit(std::chrono::milliseconds limit) { sendTimeLimit = limit; }
    // Waits for data unless HasData said some is there.
    int Receive(void* buffer, int size) override;

    bool SetPeer(svrIClientConnection*) override { return false; }

private:
    Platform::Socket socket;
    Platform::Peer peer;
    std::chrono::milliseconds sendTimeLimit{0};
};
