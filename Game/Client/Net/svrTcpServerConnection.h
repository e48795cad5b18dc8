// The TCP listener that the program hands to the server. A single-player or loaded game listens on the
// loopback address only, since only the program itself is meant to connect; a hosted game listens on
// every interface.
#pragma once

#include "Game/Common/Net/svrIServerConnection.h"
#include "Platform/Socket.h"

class svrTcpServerConnection : public svrIServerConnection {
public:
    enum class Reach { LoopbackOnly, AnyInterface };

    explicit svrTcpServerConnection(Reach reach) : reach(reach) {}

    // Binds the game's port afresh; false when another process holds it.
    bool Listen() override;
    void Release() override { delete this; }
    bool Connect(svrIClientConnection*) override { return false; }
    bool HasPendingConnection() override;
    // The accepted connection gives up a send after kSendTimeoutMs, so a peer that stops reading cannot
    // stall the server.
    svrIClientConnection* Accept() override;

    static constexpr int kSendTimeoutMs = 5000;

private:
    static constexpr int kBacklog = 16;

    Reach reach;
    Platform::Socket socket;
};
