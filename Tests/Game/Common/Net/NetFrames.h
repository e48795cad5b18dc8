// Helpers for the packet tests: a frame's bytes as they would cross the wire, and the packet that a
// receiver cuts from them.
#pragma once

#include "Game/Common/Net/kaNetPacket.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace Tests {

inline std::vector<uint8_t> WireBytes(const kaNetPacket& packet) {
    return {packet.GetFrame(), packet.GetFrame() + packet.GetTotalLength()};
}

// The same bytes as hex digits, two a byte.
inline std::string WireHex(const kaNetPacket& packet) {
    std::string text;
    char digits[3];
    for (const uint8_t byte : WireBytes(packet)) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}

// Hex written with spaces between its fields, as WireHex gives it.
inline std::string Unspaced(std::string hex) {
    std::erase(hex, ' ');
    return hex;
}

// A builder's call and the frame that it writes, as hex with spaces between its fields.
struct ExpectedFrame {
    const char* name;
    std::function<kaNetPacket&(kaNetPacket&)> build;
    const char* hex;
};

// Each builder fills the packet that it is given, whole, with the frame of its row.
inline void ExpectFrames(std::span<const ExpectedFrame> frames) {
    for (const ExpectedFrame& frame : frames) {
        SCOPED_TRACE(frame.name);
        kaNetPacket packet;
        EXPECT_EQ(&frame.build(packet), &packet);
        EXPECT_TRUE(packet.IsOk());
        EXPECT_EQ(WireHex(packet), Unspaced(frame.hex));
    }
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
