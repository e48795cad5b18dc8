// Helpers for the packet tests: a frame's bytes as they would cross the wire, and the packet that a
// receiver cuts from them.
#pragma once

#include "Game/Common/Net/kaNetPacket.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Tests {

inline std::vector<uint8_t> WireBytes(const kaNetPacket& packet) {
    return {packet.GetFrame(), packet.GetFrame() + packet.GetTotalLength()};
}

inline kaNetPacket Received(const std::vector<uint8_t>& bytes) {
    kaNetPacket packet;
    EXPECT_EQ(kaNetPacket::Parse(bytes.data(), static_cast<uint32_t>(bytes.size()), packet),
              kaNetPacket::ParseResult::Complete);
    return packet;
}

inline kaNetPacket Received(const kaNetPacket& sent) {
    return Received(WireBytes(sent));
}

} // namespace Tests
