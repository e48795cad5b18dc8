/*
 * Listens on the game's port and wraps each socket it accepts in a svrTcpClientConnection that the
 * caller then owns.
 */
#include "Game/Client/Net/svrTcpServerConnection.h"

#include "Game/Client/Net/svrTcpClientConnection.h"
#include "Stockpile/Log.h"

#include <memory>

bool svrTcpServerConnection::Listen() {
    if (!socket.Open())
        return false;
    const uint32_t address =
        reach == Reach::LoopbackOnly ? Platform::kLoopbackAddress : Platform::kAnyAddress;
    if (!socket.Bind(address, Platform::PortToNetwork(kGamePort)) || !socket.Listen(kBacklog)) {
        // Closed again so that HasPendingConnection, which tests for an open socket, does not poll
        // a listener that failed to start.
        socket.Close();
        return false;
    }
    return true;
}

bool svrTcpServerConnection::HasPendingConnection() {
    // A failed poll counts as nothing pending and leaves the listener open.
    return socket.IsOpen() && socket.IsReadable().value_or(false);
}

svrIClientConnection* svrTcpServerConnection::Accept() {
    Platform::Peer peer;
    Platform::Socket accepted = socket.Accept(peer);
    if (!accepted.IsOpen())
        return nullptr;
    // A failure is only logged: the connection is still handed out, with the limit set below.
    if (!accepted.SetSendTimeout(kSendTimeoutMs)) {
        SC_LOG(app, Error) << "Failed to set SO_SNDTIMEO for server socket.";
    }
    auto connection = std::make_unique<svrTcpClientConnection>(std::move(accepted), peer);
    connection->SetSendTimeLimit(std::chrono::milliseconds(kSendTimeoutMs));
    return connection.release();
}
