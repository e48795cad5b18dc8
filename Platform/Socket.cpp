/*
 * Wraps the POSIX socket calls in an object that owns one file descriptor, with -1 standing for
 * closed. A listener goes through Open, Bind and Listen before Accept hands out connections, while
 * a client goes through Open and Connect. Failures come back as return values, and addresses and
 * ports pass through unconverted, in network byte order.
 */
#include "Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Platform {
namespace {

sockaddr_in MakeAddress(uint32_t address, uint16_t port) {
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = address;
    where.sin_port = port;
    return where;
}

// Repeats a system call that a signal interrupted.
template <typename Call>
auto Retry(Call call) {
    decltype(call()) result;
    do
        result = call();
    while (result < 0 && errno == EINTR);
    return result;
}

bool SetBlocking(int fd, bool blocking) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0)
        return false;
    return fcntl(fd, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) == 0;
}

} // namespace

uint16_t PortToNetwork(uint16_t port) {
    return htons(port);
}

uint16_t PortFromNetwork(uint16_t port) {
    return ntohs(port);
}

std::optional<uint32_t> ResolveIPv4(const char* host) {
    in_addr dotted{};
    if (inet_pton(AF_INET, host, &dotted) == 1)
        return dotted.s_addr;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found)
        return std::nullopt;
    // The hints admit AF_INET alone, which makes this cast valid. The address is copied out before
    // the list is freed.
    const uint32_t address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return address;
}

Socket& Socket::operator=(Socket&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far would leak without this. The source then drops to -1, so that
        // its destructor closes nothing.
        Close();
        handle = other.handle;
        other.handle = -1;
    }
    return *this;
}

bool Socket::Open() {
    Close();
    handle = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    return handle >= 0;
}

void Socket::Close() {
    if (handle >= 0)
        close(handle);
    handle = -1;
}

bool Socket::Bind(uint32_t address, uint16_t port) {
    const int on = 1;
    if (setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0)
        return false;
    const sockaddr_in where = MakeAddress(address, port);
    return bind(handle, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0;
}

bool Socket::Listen(int backlog) {
    return listen(handle, backlog) == 0;
}

Socket Socket::Accept(Peer& peer) {
    sockaddr_in from{};
    socklen_t size = sizeof from;
    const int fd =
        Retry([&] { return accept4(handle, reinterpret_cast<sockaddr*>(&from), &size, SOCK_CLOEXEC); });
    if (fd < 0)
        return Socket();
    peer.address = from.sin_addr.s_addr;
    peer.port = from.sin_port;
    return Socket(fd);
}

bool Socket::Connect(uint32_t address, uint16_t port, int timeoutMs) {
    if (!SetBlocking(handle, false))
        return false;
    const sockaddr_in where = MakeAddress(address, port);
    const bool done = connect(handle, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0;
    // A connect that a signal interrupted goes on in the background, so it is waited for like
    // EINPROGRESS and not called again.
    bool connected = done || ((errno == EINPROGRESS || errno == EINTR) && WaitWritable(timeoutMs));
    // SetBlocking stands on the left so that it runs after a failed connect too.
    return SetBlocking(handle, true) && connected;
}

bool Socket::WaitWritable(int timeoutMs) {
    pollfd entry{handle, POLLOUT, 0};
    if (Retry([&] { return poll(&entry, 1, timeoutMs); }) != 1)
        return false;
    int error = 0;
    socklen_t size = sizeof error;
    // Writable means only that the attempt has ended; SO_ERROR tells how, so a refused connection
    // gives false here.
    return getsockopt(handle, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

std::optional<bool> Socket::IsReadable() {
    pollfd entry{handle, POLLIN, 0};
    const int ready = Retry([&] { return poll(&entry, 1, 0); });
    if (ready < 0 || (entry.revents & POLLNVAL))
        return std::nullopt;
    // A hang-up or an error counts as readable, since Receive then returns at once.
    return ready > 0 && (entry.revents & (POLLIN | POLLHUP | POLLERR));
}

int Socket::SendSome(const void* data, int length) {
    // May take fewer than `length` bytes, so the caller goes on from the returned count.
    const auto sent = Retry([&] { return send(handle, data, static_cast<size_t>(length), MSG_NOSIGNAL); });
    return sent > 0 ? static_cast<int>(sent) : 0;
}

int Socket::Receive(void* buffer, int size) {
    const auto received = Retry([&] { return recv(handle, buffer, static_cast<size_t>(size), 0); });
    return received < 0 ? -1 : static_cast<int>(received);
}

void Socket::ShutdownSend() {
    shutdown(handle, SHUT_WR);
}

bool Socket::SetNoDelay() {
    const int on = 1;
    return setsockopt(handle, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) == 0;
}

bool Socket::SetSendTimeout(int milliseconds) {
    timeval limit{};
    // 1500 ms becomes 1 s and 500000 µs. A value of 0 lifts the limit, and sends then wait as long
    // as it takes.
    limit.tv_sec = milliseconds / 1000;
    limit.tv_usec = (milliseconds % 1000) * 1000;
    return setsockopt(handle, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) == 0;
}

} // namespace Platform
