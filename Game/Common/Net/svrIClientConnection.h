// One byte-stream endpoint between the program and the server. The program's transports implement it;
// the server drives the endpoints it accepted from its own thread, and the program's network client
// drives its own. Packets travel as the raw bytes of kaNetPacket frames: each begins with its u16 total
// length, so a receiver cuts the stream by that field and the transports add no framing of their own.
//
// An endpoint crosses the library boundary, so only Release destroys it, in the module that made it:
//
//     wkOwned<svrIClientConnection> connection(listener.Accept());   // released when it goes
//     if (connection && connection->HasData())
//         received = connection->Receive(bytes, sizeof bytes);         // below 1: closed or failed
//
// Each endpoint is used by one thread at a time.
#pragma once

#include "Game/Common/Net/kaNetPacket.h"

#include <cstdint>

class svrIClientConnection {
public:
    virtual ~svrIClientConnection() = default;

    // The peer's IPv4 address in network byte order (first octet in the lowest byte); 0 without one.
    virtual uint32_t GetAddress() const = 0;
    // The peer's port as the socket address stores it (network byte order); 0 without one.
    virtual uint16_t GetPort() const = 0;

    // Destroys the endpoint; it must not be used afterwards. Returns 0.
    virtual int Release() = 0;

    virtual bool Connect(const char* host) = 0;
    // Closes the endpoint; graceful first ends the outgoing stream. False when nothing was open.
    virtual bool Disconnect(bool graceful) = 0;
    virtual bool IsConnected() const = 0;
    // Bytes can be received now without waiting; also true once the peer has closed.
    virtual bool HasData() = 0;

    // Sends one whole frame: false when not connected or when the packet is not ok (nothing is sent); a
    // total length of 0 counts as sent; otherwise true exactly when all its bytes went out.
    virtual bool SendPacket(const kaNetPacket& packet) = 0;
    // Raw bytes; returns length on success and 0 on failure.
    virtual int Send(const void* data, int length) = 0;
    // Up to size bytes; a result below 1 means closed or failed.
    virtual int Receive(void* buffer, int size) = 0;

    // Links two in-process endpoints to each other.
    virtual bool SetPeer(svrIClientConnection* peer) = 0;
    // Hands bytes to this endpoint's receive side; only in-process endpoints take them.
    virtual bool Deliver(const void* /*data*/, unsigned /*length*/) { return false; }

protected:
    // The rule of SendPacket that every transport shares, on top of its own Send.
    bool SendFrame(const kaNetPacket& packet) {
        if (!IsConnected() || !packet.IsOk())
            return false;
        const int length = packet.GetTotalLength();
        if (length == 0)
            return true;
        return Send(packet.GetFrame(), length) == length;
    }
};
