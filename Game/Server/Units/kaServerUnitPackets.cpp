/*
 * Writes a unit's walk and its stop into packets that the caller supplies. For a walk, CodeSteps()
 * first turns the steps still ahead into nibbles, and the builder then packs these in pairs behind
 * the fixed fields. Each builder begins the packet anew and returns that same packet, so one
 * packet can be reused and the call can stand inside a send. The order and width of the writes are
 * the wire format, which the reading side has to match.
 */
#include "Game/Server/Units/kaServerUnitPackets.h"

#include "Game/Common/Net/kaNetPacket.h"

#include <algorithm>
#include <vector>

namespace {

// Runs of this many equal steps or more are sent as a count and a direction.
constexpr uint32_t kShortestRun = 3;
// The longest run a nibble can count: 8 + 10 - 3 = 15.
constexpr uint32_t kLongestRun = 10;
// The count nibble of a run of kShortestRun steps.
constexpr uint8_t kRunNibble = 8;

// Steps 2 2 2 2 5 5 become the nibbles 9 2 5 5. Twelve steps of 2 become 15 2 for the first ten,
// then 2 2 for the rest. A direction must stay below 8, or it would look like a count.
std::vector<uint8_t> CodeSteps(const kaArray<uint32_t>& path, uint32_t from) {
    std::vector<uint8_t> nibbles;
    uint32_t i = from;
    while (i < path.GetCount()) {
        const uint32_t direction = path[i];
        uint32_t length = 1;
        while (i + length < path.GetCount() && path[i + length] == direction)
            ++length;
        const auto code = static_cast<uint8_t>(direction & 0x0F);
        if (length >= kShortestRun) {
            const uint32_t taken = std::min(length, kLongestRun);
            nibbles.push_back(static_cast<uint8_t>(kRunNibble + taken - kShortestRun));
            nibbles.push_back(code);
            i += taken;
        } else {
            nibbles.insert(nibbles.end(), length, code);
            i += length;
        }
    }
    return nibbles;
}

} // namespace

kaNetPacket& BuildPackUnitMove(kaNetPacket& packet, uint32_t unitId, bool run, NetPoint cell, float speed,
                               const kaArray<uint32_t>& path, uint32_t from, bool slowMove) {
    // A start at or past the end gives 0 instead of an unsigned wrap-around.
    const uint32_t remaining = from < path.GetCount() ? path.GetCount() - from : 0;
    packet.Begin(PackUnitMove);
    packet.WriteU32(unitId);
    packet.WriteU8(run ? 1 : 0);
    packet.WritePoint(cell);
    packet.WriteFloat(speed);
    // This counts steps, not nibbles or bytes, so a reader that stops after that many steps never
    // takes the padding nibble for a direction.
    packet.WriteU16(static_cast<uint16_t>(remaining));
    packet.WriteU8(slowMove ? 1 : 0);
    const std::vector<uint8_t> nibbles = CodeSteps(path, from);
    // An odd last nibble is padded with 0: 9 2 5 goes out as the bytes 0x92 0x50.
    for (size_t i = 0; i < nibbles.size(); i += 2) {
        const uint8_t low = i + 1 < nibbles.size() ? nibbles[i + 1] : 0;
        packet.WriteU8(static_cast<uint8_t>(nibbles[i] << 4 | low));
    }
    return packet;
}

kaNetPacket& BuildPackUnitStop(kaNetPacket& packet, uint32_t unitId, NetPoint cell, uint8_t flag) {
    packet.Begin(PackUnitStop);
    packet.WriteU32(unitId);
    packet.WritePoint(cell);
    packet.WriteU8(flag);
    return packet;
}
