// A client of the server under test, at the far end of a real connection: it sends the packets that the
// program would send, byte for byte, and keeps every packet that the server sent it, in order.
//
//     TestClient& anna = Join("Anna");
//     anna.Chat(2, "hello");
//     Tick();
//     EXPECT_EQ(anna.Last(PackChat).ReadString(), ...);
#pragma once

#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Common/Net/kaNetReceiveBuffer.h"
#include "Game/Common/Net/svrIClientConnection.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tests {

// One packet as it arrived, and the fixture's tick in which it did.
struct ReceivedPacket {
    PacketType type;
    std::vector<uint8_t> frame;
    uint32_t tick;

    // A packet to read the fields from, positioned at the start of the payload.
    kaNetPacket Packet() const;
};

class TestClient {
public:
    explicit TestClient(std::unique_ptr<svrIClientConnection> connection);

    // Raw bytes, for frames that no builder makes.
    void SendBytes(const std::vector<uint8_t>& bytes);
    void Send(const kaNetPacket& packet);
    void Hello(uint32_t version = kProtocolVersion);
    void ClockSync(uint32_t clientMs);
    // The password is written only when given, as a client answers a server without one.
    void JoinRequest(const std::string& name, const std::optional<std::string>& password = std::nullopt);
    void LobbyPlayer(uint8_t side, uint8_t flags, const std::string& name);
    void StartGameRequest();
    void LevelLoaded();
    void PingReply(uint32_t clientMs);
    // `replace` empties the unit's queue first; otherwise the walk waits behind what is queued.
    void MoveRequest(uint32_t unitId, NetPoint cell, bool replace = true);
    void StopRequest(uint32_t unitId);
    void GameSpeedRequest(float speed);
    void PauseRequest(bool quiet = false);
    // As this player, on channel 0 (the sender), 1 (its side) or 2 (everybody).
    void Chat(uint8_t channel, const std::string& text);
    void ChatAs(uint8_t senderId, uint8_t channel, const std::string& text);

    // Takes what the server sent since the last call; the fixture calls it after every tick.
    void Collect(uint32_t tick);
    const std::vector<ReceivedPacket>& Received() const { return received; }
    std::vector<ReceivedPacket> Of(PacketType type) const;
    size_t Count(PacketType type) const;
    // The last packet of that type; fails the test when there is none.
    kaNetPacket Last(PacketType type) const;
    std::vector<PacketType> Types() const;
    // The reason bytes of every PackDisconnect received.
    std::vector<uint8_t> DisconnectReasons() const;
    void Forget() { received.clear(); }

    // Closes this end, as a player whose program goes; the server drops the player on its next update.
    void Leave() { connection->Disconnect(false); }
    // The server still holds the other end.
    bool IsConnected() const { return connection->IsConnected(); }
    // The id that the accepted join reply gave; -1 before it.
    int32_t GetId() const { return id; }

private:
    std::unique_ptr<svrIClientConnection> connection;
    kaNetReceiveBuffer buffer;
    std::vector<ReceivedPacket> received;
    int32_t id = -1;
};

} // namespace Tests
