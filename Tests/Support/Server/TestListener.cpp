/*
 * Links clients to the server in memory: Connect pairs a client with a new server end and queues
 * it, and Accept hands the ends out first in, first out.
 */
#include "TestListener.h"

namespace Tests {
namespace {

// The server's end of a pipe, reporting the peer address of a remote client.
class AddressedEnd : public svrLocalClientConnection {
public:
    explicit AddressedEnd(uint32_t address) : address(address) {}
    uint32_t GetAddress() const override { return address; }
    // The accepted end is held by a bare pointer, so it frees itself here.
    int Release() override {
        delete this;
        return 0;
    }

private:
    uint32_t address;
};

} // namespace

std::unique_ptr<svrLocalClientConnection> TestListener::NewClient(uint32_t address) {
    auto client = std::make_unique<svrLocalClientConnection>();
    // Connect's signature has no room for an address, so it travels through this member. Resetting
    // it afterwards gives direct Connect calls address 0.
    nextAddress = address;
    Connect(client.get());
    nextAddress = 0;
    return client;
}

bool TestListener::Connect(svrIClientConnection* client) {
    auto serverEnd = std::make_unique<AddressedEnd>(nextAddress);
    if (!serverEnd->SetPeer(client))
        return false;
    waiting.push_back(std::move(serverEnd));
    return true;
}

svrIClientConnection* TestListener::Accept() {
    if (waiting.empty())
        return nullptr;
    svrIClientConnection* accepted = waiting.front().release();
    waiting.pop_front();
    return accepted;
}

} // namespace Tests
