#include "Game/Client/Net/svrLocalClientConnection.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

// One lock for every pipe: the two ends of a pipe may live on two threads, and an end that is being
// destroyed must not be reached through its peer in the meantime.
std::recursive_mutex& PipeLock() {
    static std::recursive_mutex lock;
    return lock;
}

} // namespace

svrLocalClientConnection::~svrLocalClientConnection() {
    Disconnect(false);
}

int svrLocalClientConnection::Release() {
    delete this;
    return 0;
}

bool svrLocalClientConnection::Disconnect(bool) {
    std::lock_guard hold(PipeLock());
    // The peer learns of the end as it would over a socket, and keeps what it has not yet read.
    Unlink();
    return true;
}

bool svrLocalClientConnection::IsConnected() const {
    std::lock_guard hold(PipeLock());
    return peer != nullptr;
}

bool svrLocalClientConnection::HasData() {
    std::lock_guard hold(PipeLock());
    return !received.empty();
}

int svrLocalClientConnection::Send(const void* data, int length) {
    std::lock_guard hold(PipeLock());
    if (!peer || length < 0)
        return 0;
    return peer->Deliver(data, static_cast<unsigned>(length)) ? length : 0;
}

int svrLocalClientConnection::Receive(void* buffer, int size) {
    std::lock_guard hold(PipeLock());
    if (size <= 0)
        return 0;
    const size_t count = std::min(received.size(), static_cast<size_t>(size));
    if (count == 0)
        return 0;
    std::memcpy(buffer, received.data(), count);
    received.erase(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(count));
    return static_cast<int>(count);
}

bool svrLocalClientConnection::SetPeer(svrIClientConnection* other) {
    std::lock_guard hold(PipeLock());
    auto* local = dynamic_cast<svrLocalClientConnection*>(other);
    if (peer == other && (!local || local->peer == this))
        return true;
    // An end that is linked anew leaves its former partners unlinked: none of them may keep pointing at
    // an end that is later freed through its new link.
    Unlink();
    if (local)
        local->Unlink();
    peer = other;
    if (local)
        local->peer = this;
    else if (other)
        other->SetPeer(this);
    return true;
}

void svrLocalClientConnection::Unlink() {
    if (auto* local = dynamic_cast<svrLocalClientConnection*>(peer); local && local->peer == this)
        local->peer = nullptr;
    peer = nullptr;
}

bool svrLocalClientConnection::Deliver(const void* data, unsigned length) {
    std::lock_guard hold(PipeLock());
    const auto* bytes = static_cast<const uint8_t*>(data);
    received.insert(received.end(), bytes, bytes + length);
    return true;
}
