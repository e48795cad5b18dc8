// The listener of the in-process pipe: its one connection is a server-side endpoint, made with the
// listener, which the client endpoint attached by Connect is linked to.
//
//     svrLocalServerConnection listener;
//     svrLocalClientConnection client;
//     listener.Connect(&client);                  // links the two ends, arms one accept
//     server->AddPlayer(listener.Accept());       // the server owns the endpoint from then on
//
// Release does not destroy the listener: its owner does. An endpoint never accepted goes with it.
#pragma once

#include "Game/Client/Net/svrLocalClientConnection.h"
#include "Game/Common/Net/svrIServerConnection.h"

#include <cstdint>
#include <memory>

class svrLocalServerConnection : public svrIServerConnection {
public:
    svrLocalServerConnection();
    ~svrLocalServerConnection() override;
    svrLocalServerConnection(const svrLocalServerConnection&) = delete;
    svrLocalServerConnection& operator=(const svrLocalServerConnection&) = delete;

    bool Listen() override { return true; }
    void Release() override {}
    // Remembers the client end, links the server-side end with it and arms one accept of that end.
    bool Connect(svrIClientConnection* client) override;
    bool HasPendingConnection() override { return client != nullptr && accepts == 0; }
    // The server-side end, owned by the caller once accepted; the same end every time.
    svrIClientConnection* Accept() override;

private:
    svrIClientConnection* client = nullptr; // not owned
    svrLocalClientConnection* serverEnd;    // owned until the first accept
    uint32_t accepts = 0;
};
