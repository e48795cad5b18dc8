/*
 * Runs one game connection over a Platform::Socket, whose open state is also the connection's
 * state. A failed poll in HasData and a failed or late Send both go through Disconnect, which
 * clears the peer as well, while Receive passes the socket's result on unchanged.
 */
#include "Game/Client/Net/svrTcpClientConnection.h"

namespace {

// The system's own connect time-out runs for minutes; a game that does not answer within this many
// milliseconds is not there.
constexpr int kConnectTimeoutMs = 10000;

} // namespace

svrTcpClientConnection::svrTcpClientConnection(Platform::Socket accepted, Platform::Peer from)
    : socket(std::move(accepted)), peer(from) {
    socket.SetNoDelay();
}

int svrTcpClientConnection::Release() {
    delete this;
    return 0;
}

bool svrTcpClientConnection::Connect(const char* host) {
    // Drops a former connection first; on a closed socket this does nothing.
    Disconnect(false);
    if (!socket.Open())
        return false;
    const auto address = Platform::ResolveIPv4(host);
    if (!address)
        return false;
    const uint16_t port = Platform::PortToNetwork(kGamePort);
    if (!socket.Connect(*address, port, kConnectTimeoutMs))
        return false;
    peer = {*address, port};
    socket.SetNoDelay();
    return true;
}

bool svrTcpClientConnection::Disconnect(bool graceful) {
    if (!socket.IsOpen())
        return false;
    if (graceful)
        socket.ShutdownSend();
    socket.Close();
    peer = {};
    return true;
}

bool svrTcpClientConnection::HasData() {
    if (!socket.IsOpen())
        return false;
    const auto readable = socket.IsReadable();
    // An empty result means that the poll failed, unlike false, which means that nothing is
    // waiting.
    if (!readable) {
        Disconnect(false);
        return false;
    }
    return *readable;
}

int svrTcpClientConnection::Send(const void* data, int length) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    const auto start = std::chrono::steady_clock::now();
    for (int sent = 0; sent < length;) {
        const int part = socket.SendSome(bytes + sent, length - sent);
        const bool late =
            sendTimeLimit.count() > 0 && std::chrono::steady_clock::now() - start >= sendTimeLimit;
        // Lateness counts only while bytes remain. Of 100 bytes with 60 already sent, a late part
        // of 40 completes the send, but a late part of 30 closes the connection.
        if (part <= 0 || (late && sent + part < length)) {
            Disconnect(false);
            return 0;
        }
        sent += part;
    }
    return length;
}

int svrTcpClientConnection::Receive(void* buffer, int size) {
    return socket.Receive(buffer, size);
}
