// A UDP socket over IPv4 for the kit's queries and answers. Every call returns at once: a receive with
// nothing waiting gives nothing. Addresses are in network byte order, ports in host byte order.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace Platform::Online {

struct Endpoint {
    uint32_t address = 0; // network byte order
    uint16_t port = 0;    // host byte order

    friend bool operator==(const Endpoint&, const Endpoint&) = default;
};

struct Datagram {
    Endpoint from;
    std::vector<uint8_t> bytes;
};

class UdpSocket {
public:
    UdpSocket() = default;
    ~UdpSocket() { Close(); }
    UdpSocket(UdpSocket&& other) noexcept : handle(other.handle) { other.handle = -1; }
    UdpSocket& operator=(UdpSocket&& other) noexcept;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // A new socket that may send broadcasts, bound with SO_REUSEADDR (port 0: any free port).
    bool Open(uint32_t address, uint16_t port);
    bool IsOpen() const { return handle >= 0; }
    void Close();

    bool SendTo(const Endpoint& to, const std::vector<uint8_t>& bytes);
    // The next waiting datagram, cut at kMaxDatagram bytes.
    std::optional<Datagram> Receive();
    // The socket failed in a way that another receive would not mend.
    bool HasFailed() const { return failed; }
    uint16_t GetLocalPort() const;

    static constexpr int kMaxDatagram = 65507;

private:
    int handle = -1;
    bool failed = false;
};

// The broadcast address of every interface that is up and can broadcast, and 127.255.255.255 for the
// loopback interface, each once.
std::vector<uint32_t> BroadcastAddresses();

} // namespace Platform::Online
