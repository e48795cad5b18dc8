// The listener of a server under test: each Connect makes a new in-process pipe, whose server end waits
// to be accepted. The server takes the ends in the order the clients connected and owns them from then
// on; ends never accepted are freed with the listener.
#pragma once

#include "Game/Client/Net/svrLocalClientConnection.h"
#include "Game/Common/Net/svrIServerConnection.h"

#include <deque>
#include <memory>

namespace Tests {

class TestListener : public svrIServerConnection {
public:
    // A new client end, linked to a server end that waits for Accept. The server sees the peer at
    // `address` (network byte order), as if it had come over TCP; 0 is an in-process client.
    std::unique_ptr<svrLocalClientConnection> NewClient(uint32_t address = 0);

    bool Listen() override { return true; }
    // The fixture owns the listener; the server only borrows it.
    void Release() override {}
    bool Connect(svrIClientConnection* client) override;
    bool HasPendingConnection() override { return !waiting.empty(); }
    svrIClientConnection* Accept() override;

private:
    std::deque<std::unique_ptr<svrIClientConnection>> waiting;
    uint32_t nextAddress = 0;
};

} // namespace Tests
