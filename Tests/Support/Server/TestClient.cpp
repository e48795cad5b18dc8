/*
 * Turns calls into wire frames and sorts what comes back, so a test can speak to the server as a
 * remote player. The request methods write their payload in wire order and hand it to Send, which
 * fails the test when the connection refuses it. Replies come in through Collect, which joins the
 * byte stream, cuts it into frames and appends them to one list that the query methods filter.
 * Collect also learns the player id, so LobbyPlayer and Chat carry the real one only after an
 * accepted join has been collected.
 */
#include "TestClient.h"

#include <gtest/gtest.h>

namespace Tests {

// Parses the stored frame afresh on each call, so reading one result does not move the position of
// the next.
kaNetPacket ReceivedPacket::Packet() const {
    kaNetPacket packet;
    kaNetPacket::Parse(frame.data(), static_cast<uint32_t>(frame.size()), packet);
    return packet;
}

TestClient::TestClient(std::unique_ptr<svrIClientConnection> link) : connection(std::move(link)) {}

// A partial send fails too. ASSERT leaves only this helper, so the calling test runs on unless it
// checks for the failure.
void TestClient::SendBytes(const std::vector<uint8_t>& bytes) {
    ASSERT_EQ(connection->Send(bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
}

void TestClient::Send(const kaNetPacket& packet) {
    ASSERT_TRUE(connection->SendPacket(packet)) << "packet type " << packet.GetType();
}

void TestClient::Hello(uint32_t version) {
    kaNetPacket packet;
    packet.Begin(PackHello);
    packet.WriteU32(version);
    Send(packet);
}

void TestClient::ClockSync(uint32_t clientMs) {
    kaNetPacket packet;
    packet.Begin(PackClockSync);
    packet.WriteU32(clientMs);
    Send(packet);
}

// No password ends the payload after the name, while an engaged but empty string still writes a
// second string.
void TestClient::JoinRequest(const std::string& name, const std::optional<std::string>& password) {
    kaNetPacket packet;
    packet.Begin(PackJoinRequest);
    packet.WriteString(name);
    if (password)
        packet.WriteString(*password);
    Send(packet);
}

// Before an accepted join the id is -1, which the cast sends as 255.
void TestClient::LobbyPlayer(uint8_t side, uint8_t flags, const std::string& name) {
    kaNetPacket packet;
    packet.Begin(PackLobbyPlayer);
    packet.WriteU8(static_cast<uint8_t>(id));
    packet.WriteU8(side);
    packet.WriteU8(flags);
    packet.WriteString(name);
    Send(packet);
}

void TestClient::StartGameRequest() {
    kaNetPacket packet;
    packet.Begin(PackStartGameRequest);
    Send(packet);
}

void TestClient::LevelLoaded() {
    kaNetPacket packet;
    packet.Begin(PackLevelLoaded);
    Send(packet);
}

void TestClient::PingReply(uint32_t clientMs) {
    kaNetPacket packet;
    packet.Begin(PackPingReply);
    packet.WriteU32(clientMs);
    Send(packet);
}

// The field order is the wire layout, and UnitsTest::Move writes the same sequence; change both
// together.
void TestClient::MoveRequest(uint32_t unitId, NetPoint cell, bool replace) {
    kaNetPacket packet;
    packet.Begin(PackUnitMoveRequest);
    packet.WriteU32(unitId);
    packet.WriteU8(replace ? 1 : 0);
    packet.WriteU8(0);
    packet.WritePoint(cell);
    packet.WriteU8(0); // no attack on the way
    packet.WriteU16(1);
    Send(packet);
}

void TestClient::StopRequest(uint32_t unitId) {
    kaNetPacket packet;
    packet.Begin(PackUnitStopRequest);
    packet.WriteU32(unitId);
    Send(packet);
}

void TestClient::GameSpeedRequest(float speed) {
    kaNetPacket packet;
    packet.Begin(PackGameSpeedRequest);
    packet.WriteFloat(speed);
    Send(packet);
}

void TestClient::PauseRequest(bool quiet) {
    kaNetPacket packet;
    packet.Begin(PackPauseRequest);
    packet.WriteU8(quiet ? 1 : 0);
    Send(packet);
}

void TestClient::Chat(uint8_t channel, const std::string& text) {
    ChatAs(static_cast<uint8_t>(id), channel, text);
}

// Takes the sender from the caller, so a test can send an id other than its own.
void TestClient::ChatAs(uint8_t senderId, uint8_t channel, const std::string& text) {
    kaNetPacket packet;
    packet.Begin(PackChat);
    packet.WriteU8(senderId);
    packet.WriteU8(channel);
    packet.WriteString(text);
    Send(packet);
}

// Frames need not match reads: one read may hold several, and a frame cut short stays in the
// buffer until a later call completes it.
void TestClient::Collect(uint32_t tick) {
    uint8_t bytes[0x4000];
    while (connection->HasData()) {
        const int count = connection->Receive(bytes, sizeof bytes);
        if (count < 1)
            break;
        ASSERT_TRUE(buffer.Append(bytes, static_cast<uint32_t>(count)));
    }
    kaNetPacket packet;
    while (buffer.Cut(packet) == kaNetPacket::ParseResult::Complete) {
        received.push_back(
            {packet.GetType(), {packet.GetFrame(), packet.GetFrame() + packet.GetTotalLength()}, tick});
        buffer.Consume(packet.GetTotalLength());
        // The second byte is read as the id only when the first is 0: a payload of 0, 3 sets id to
        // 3, while a refusal leaves it unchanged.
        constexpr uint8_t kAccepted = 0;
        if (packet.GetType() == PackJoinReply && packet.ReadU8() == kAccepted)
            id = packet.ReadU8();
    }
    // The loop also stops on an incomplete frame, which is normal. Cutting the unchanged buffer
    // again tells that case from a malformed one.
    ASSERT_NE(buffer.Cut(packet), kaNetPacket::ParseResult::Malformed) << "the server sent a malformed frame";
}

std::vector<ReceivedPacket> TestClient::Of(PacketType type) const {
    std::vector<ReceivedPacket> found;
    for (const ReceivedPacket& packet : received)
        if (packet.type == type)
            found.push_back(packet);
    return found;
}

size_t TestClient::Count(PacketType type) const {
    return Of(type).size();
}

// EXPECT is used because ASSERT cannot return a value; with no match the caller gets a default
// packet and the test goes on, marked failed.
kaNetPacket TestClient::Last(PacketType type) const {
    const auto found = Of(type);
    EXPECT_FALSE(found.empty()) << "no packet of type " << type;
    return found.empty() ? kaNetPacket() : found.back().Packet();
}

std::vector<PacketType> TestClient::Types() const {
    std::vector<PacketType> types;
    for (const ReceivedPacket& packet : received)
        types.push_back(packet.type);
    return types;
}

std::vector<uint8_t> TestClient::DisconnectReasons() const {
    std::vector<uint8_t> reasons;
    for (const ReceivedPacket& packet : Of(PackDisconnect))
        reasons.push_back(packet.Packet().ReadU8());
    return reasons;
}

} // namespace Tests
