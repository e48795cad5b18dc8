// The far end of the network client's connection, played by the test: it sends the frames that a server
// would send, or any bytes at all, and reads what the client sent.
//
//     ScriptedServer far;
//     clClientNet net(session, core);
//     net.ConnectLocal(far);
//     far.Send(Frame(PackHello).U32(kProtocolVersion));
//     net.Update();
#pragma once

#include "Game/Client/Net/svrLocalClientConnection.h"
#include "Game/Common/Net/kaNetReceiveBuffer.h"
#include "Game/Common/Net/svrIServerConnection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tests {

// A frame under construction, written field by field.
class Frame {
public:
    explicit Frame(PacketType type) { packet.Begin(type); }
    Frame& U8(uint8_t value);
    Frame& U16(uint16_t value);
    Frame& U32(uint32_t value);
    Frame& F32(float value);
    Frame& Text(const std::string& text);
    Frame& Cell(NetPoint cell);
    std::vector<uint8_t> Bytes() const;
    const kaNetPacket& Packet() const { return packet; }

private:
    kaNetPacket packet;
};

class ScriptedServer : public svrIServerConnection {
public:
    bool Listen() override { return true; }
    void Release() override {}
    // Links the client's endpoint to this end; one client at a time.
    bool Connect(svrIClientConnection* client) override { return end.SetPeer(client); }
    bool HasPendingConnection() override { return false; }
    svrIClientConnection* Accept() override { return nullptr; }

    void Send(const Frame& frame);
    void SendBytes(const std::vector<uint8_t>& bytes);
    // The whole frames that the client sent since the last call, each as its bytes.
    std::vector<std::vector<uint8_t>> Take();
    // The types of the frames taken.
    static std::vector<PacketType> Types(const std::vector<std::vector<uint8_t>>& frames);
    // Drops what the last client sent and has not been taken.
    void Forget();

private:
    svrLocalClientConnection end;
    kaNetReceiveBuffer buffer;
};

} // namespace Tests
