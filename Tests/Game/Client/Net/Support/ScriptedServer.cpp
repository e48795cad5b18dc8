/*
 * Builds frames field by field for a test to send to the client, and cuts the bytes that the
 * client sent into whole frames again. Received bytes gather in a buffer that outlives each call,
 * so the start of a half-received frame waits there until a later Take finds the rest.
 */
#include "ScriptedServer.h"

#include <gtest/gtest.h>

namespace Tests {

Frame& Frame::U8(uint8_t value) {
    packet.WriteU8(value);
    return *this;
}

Frame& Frame::U16(uint16_t value) {
    packet.WriteU16(value);
    return *this;
}

Frame& Frame::U32(uint32_t value) {
    packet.WriteU32(value);
    return *this;
}

Frame& Frame::F32(float value) {
    packet.WriteFloat(value);
    return *this;
}

Frame& Frame::Text(const std::string& text) {
    packet.WriteString(text);
    return *this;
}

Frame& Frame::Cell(NetPoint cell) {
    packet.WritePoint(cell);
    return *this;
}

std::vector<uint8_t> Frame::Bytes() const {
    return {packet.GetFrame(), packet.GetFrame() + packet.GetTotalLength()};
}

void ScriptedServer::Send(const Frame& frame) {
    // A failed ASSERT returns from this function alone, so the calling test is marked as failed
    // but runs on.
    ASSERT_TRUE(end.SendPacket(frame.Packet()));
}

void ScriptedServer::SendBytes(const std::vector<uint8_t>& bytes) {
    ASSERT_EQ(end.Send(bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
}

std::vector<std::vector<uint8_t>> ScriptedServer::Take() {
    uint8_t bytes[0x4000];
    while (end.HasData()) {
        const int received = end.Receive(bytes, sizeof bytes);
        if (received < 1)
            break;
        EXPECT_TRUE(buffer.Append(bytes, static_cast<uint32_t>(received)));
    }
    std::vector<std::vector<uint8_t>> frames;
    kaNetPacket packet;
    while (buffer.Cut(packet) == kaNetPacket::ParseResult::Complete) {
        frames.emplace_back(packet.GetFrame(), packet.GetFrame() + packet.GetTotalLength());
        buffer.Consume(packet.GetTotalLength());
    }
    return frames;
}

void ScriptedServer::Forget() {
    Take();
    // Take leaves a partial frame behind, which would otherwise run into the next client's first
    // one.
    buffer.Clear();
}

std::vector<PacketType> ScriptedServer::Types(const std::vector<std::vector<uint8_t>>& frames) {
    std::vector<PacketType> types;
    for (const auto& frame : frames)
        types.push_back(static_cast<PacketType>(frame[2] | frame[3] << 8));
    return types;
}

} // namespace Tests
