/*
 * Wraps one non-blocking IPv4 datagram socket, held as a descriptor where -1 means closed, and
 * gathers the addresses that a broadcast has to reach. Open either leaves a bound socket or none
 * at all, and SendTo and Receive simply fail on a closed one. Receive sorts errors into passing
 * ones and those that set `failed`, which the next Open clears. Ports are swapped to and from
 * network order here, while addresses pass through unchanged.
 */
#include "Platform/Online/UdpSocket.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace Platform::Online {
namespace {

// Written for a little-endian machine, where this value lies in memory as the bytes 7f ff ff ff.
constexpr uint32_t kLoopbackBroadcast = 0xffffff7f; // 127.255.255.255

sockaddr_in MakeAddress(const Endpoint& where) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = where.address;
    address.sin_port = htons(where.port);
    return address;
}

// Errors that a later receive may not see again: the datagram or the moment was at fault.
bool IsPassing(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR || error == ECONNREFUSED ||
           error == EHOSTUNREACH || error == ENETUNREACH || error == EMSGSIZE;
}

} // namespace

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
    if (this != &other) {
        // Releases the descriptor held so far, which would leak once overwritten. The source is
        // then set to -1, so its destructor does not close the one that moved here.
        Close();
        handle = other.handle;
        failed = other.failed;
        other.handle = -1;
    }
    return *this;
}

bool UdpSocket::Open(uint32_t address, uint16_t port) {
    Close();
    failed = false;
    handle = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (handle < 0)
        return false;
    const int on = 1;
    const sockaddr_in where = MakeAddress({address, port});
    // The options come before bind because SO_REUSEADDR is weighed there: set later, it would not
    // let a second game share the port. Without SO_BROADCAST, sends to a broadcast address are
    // refused.
    if (setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        setsockopt(handle, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0 ||
        bind(handle, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0) {
        Close();
        return false;
    }
    return true;
}

void UdpSocket::Close() {
    if (handle >= 0)
        close(handle);
    handle = -1;
}

bool UdpSocket::SendTo(const Endpoint& to, const std::vector<uint8_t>& bytes) {
    if (handle < 0)
        return false;
    const sockaddr_in where = MakeAddress(to);
    ssize_t sent;
    do
        sent = sendto(handle, bytes.data(), bytes.size(), MSG_NOSIGNAL,
                      reinterpret_cast<const sockaddr*>(&where), sizeof where);
    while (sent < 0 && errno == EINTR);
    // Also false when the send buffer is full: the datagram is dropped, not kept for later.
    return sent == static_cast<ssize_t>(bytes.size());
}

std::optional<Datagram> UdpSocket::Receive() {
    if (handle < 0)
        return std::nullopt;
    std::vector<uint8_t> buffer(kMaxDatagram);
    for (;;) {
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t got =
            recvfrom(handle, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
        // Zero is a datagram without content, not the end of the data as on a stream.
        if (got >= 0) {
            buffer.resize(static_cast<size_t>(got));
            return Datagram{{from.sin_addr.s_addr, ntohs(from.sin_port)}, std::move(buffer)};
        }
        // Neither error means that nothing waits: a refusal concerns an earlier send. Returning
        // here would end the loop in ServerBrowser::Think with datagrams still unread.
        if (errno == EINTR || errno == ECONNREFUSED)
            continue;
        if (!IsPassing(errno))
            failed = true;
        return std::nullopt;
    }
}

uint16_t UdpSocket::GetLocalPort() const {
    sockaddr_in where{};
    socklen_t length = sizeof where;
    // The system is asked because a socket opened with port 0 gets its number from bind.
    if (handle < 0 || getsockname(handle, reinterpret_cast<sockaddr*>(&where), &length) != 0)
        return 0;
    return ntohs(where.sin_port);
}

std::vector<uint32_t> BroadcastAddresses() {
    std::vector<uint32_t> found;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) == 0) {
        for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
            const unsigned flags = entry->ifa_flags;
            // An interface without an address has a null `ifa_addr`, so that test must come first.
            if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !(flags & IFF_UP))
                continue;
            if (flags & IFF_LOOPBACK)
                found.push_back(kLoopbackBroadcast);
            else if ((flags & IFF_BROADCAST) && entry->ifa_broadaddr) {
                const uint32_t broadcast =
                    reinterpret_cast<const sockaddr_in*>(entry->ifa_broadaddr)->sin_addr.s_addr;
                if (broadcast != 0)
                    found.push_back(broadcast);
            }
        }
        freeifaddrs(interfaces);
    }
    // Holds even when getifaddrs fails, so games on this machine can still be asked.
    if (std::find(found.begin(), found.end(), kLoopbackBroadcast) == found.end())
        found.push_back(kLoopbackBroadcast);
    // std::unique removes only neighbouring duplicates, such as two interfaces on one subnet, so
    // the list is sorted first.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

} // namespace Platform::Online
