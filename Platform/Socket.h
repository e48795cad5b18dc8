// A TCP socket over IPv4, the one kind the game speaks. Every socket is blocking; the polls never wait.
// Addresses and ports are kept as the socket address stores them (network byte order), so that the
// first octet of an address lies in its lowest byte.
//
//     Platform::Socket listener;
//     if (!listener.Open() || !listener.Bind(Platform::kLoopbackAddress, port) || !listener.Listen(16))
//         return false;
//     if (listener.IsReadable()) {
//         Platform::Peer peer;
//         Platform::Socket connection = listener.Accept(peer);
//     }
//
// Sends never raise SIGPIPE, and a call that a signal interrupts is repeated.
#pragma once

#include <cstdint>
#include <optional>

namespace Platform {

// IPv4 addresses in network byte order.
constexpr uint32_t kAnyAddress = 0;
constexpr uint32_t kLoopbackAddress = 0x0100007f; // 127.0.0.1

// A port from host byte order to the order of the socket address, and back.
uint16_t PortToNetwork(uint16_t port);
uint16_t PortFromNetwork(uint16_t port);

// A dotted address as it stands, else the first IPv4 address that the resolver gives for the name.
std::optional<uint32_t> ResolveIPv4(const char* host);

struct Peer {
    uint32_t address = 0; // network byte order
    uint16_t port = 0;    // network byte order
};

class Socket {
public:
    Socket() = default;
    ~Socket() { Close(); }
    Socket(Socket&& other) noexcept : handle(other.handle) { other.handle = -1; }
    Socket& operator=(Socket&& other) noexcept;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // A new TCP socket in place of an open one; false when the system has none to give.
    bool Open();
    bool IsOpen() const { return handle >= 0; }
    void Close();

    // Binds with SO_REUSEADDR, so a port that a closed game left in TIME_WAIT can be taken again.
    bool Bind(uint32_t address, uint16_t port);
    bool Listen(int backlog);
    // The waiting connection; a closed socket when there is none or it failed.
    Socket Accept(Peer& peer);
    // Gives up after `timeoutMs` of waiting for the peer to answer.
    bool Connect(uint32_t address, uint16_t port, int timeoutMs);

    // Data, an end of stream or a waiting connection can be taken without waiting. An error of the
    // poll itself gives nothing.
    std::optional<bool> IsReadable();

    // Bytes sent (at least 1), or 0 when the connection failed or the send time-out ran out.
    int SendSome(const void* data, int length);
    // Bytes received; 0 when the peer ended the stream, -1 on failure.
    int Receive(void* buffer, int size);
    // Ends the outgoing stream; the peer reads an end of stream once it has the bytes sent so far.
    void ShutdownSend();

    bool SetNoDelay();
    bool SetSendTimeout(int milliseconds);

private:
    explicit Socket(int fd) : handle(fd) {}
    bool WaitWritable(int timeoutMs);

    int handle = -1;
};

} // namespace Platform
