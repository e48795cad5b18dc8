// A source of new endpoints: the listener that the program creates and hands to the server library's
// factory. The server borrows it and, on its own thread, accepts what waits:
//
//     while (listener.HasPendingConnection())
//         if (wkOwned<svrIClientConnection> connection{listener.Accept()})
//             AddPlayer(std::move(connection));      // the accepted endpoint belongs to the server
//
// The program calls Listen before it creates the server and Release after it has released it.
#pragma once

#include "Game/Common/Net/svrIClientConnection.h"

class svrIServerConnection {
public:
    virtual ~svrIServerConnection() = default;

    // Starts accepting; called right before every server is created.
    virtual bool Listen() = 0;
    // Ends the listener for the program; the in-process kind outlives it.
    virtual void Release() = 0;
    // Attaches an in-process client endpoint; other transports refuse.
    virtual bool Connect(svrIClientConnection* client) = 0;
    // A connection waits to be accepted. Never blocks.
    virtual bool HasPendingConnection() = 0;
    // The next connection, owned by the caller from then on, or null on failure.
    virtual svrIClientConnection* Accept() = 0;
};
