/*
 * Checks the bytes that the packet builders put on the wire. One test walks through a table of
 * builders with fixed arguments and compares the type and length of each frame; the others look at
 * single bytes, flags and a frame that overflows. A frame starts with a header of four bytes, its
 * total length and its type with two bytes each, low byte first. Builders return the packet they
 * were given, which lets the tests nest a call inside a comparison.
 */
#include "Game/Server/Core/svrMessageBuilders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Copies the whole frame with its header, so the result stays valid when the packet is built
// again.
std::vector<uint8_t> Bytes(const kaNetPacket& packet) {
    return {packet.GetFrame(), packet.GetFrame() + packet.GetTotalLength()};
}

// One row of the table: a builder wrapped with fixed arguments and the frame expected from it. The
// length includes the header, so a packet without fields has 4.
struct Frame {
    const char* name;
    std::function<kaNetPacket&(kaNetPacket&)> build;
    PacketType type;
    uint16_t length;
};

// Every builder with a text gets a text of 5 bytes, so n = 5 in the wire table's lengths.
const Frame kFrames[] = {
    {"Disconnect",
     [](kaNetPacket& p) -> kaNetPacket& { return BuildPackDisconnect(p, DisconnectReason::Refused); },
     PackDisconnect, 5},
    {"DisconnectWithText",
     [](kaNetPacket& p) -> kaNetPacket& {
         // The text adds 7 bytes to the 5 of the plain form: its 5 characters and 2 bytes more.
         return BuildPackDisconnect(p, DisconnectReason::OnlineService, "gone!");
     },
     PackDisconnect, 12},
    {"LobbyPlayer", [](kaNetPacket& p) -> kaNetPacket& { return BuildPackLobbyPlayer(p, 1, 1, 8, "Alice"); },
     PackLobbyPlayer, 14},
    {"UnitAttack",
     [](kaNetPacket& p) -> kaNetPacket& {
         // 4 bytes of header, 4 for each of the two ids and 2 for each coordinate of the cell make
         // 16.
         return BuildPackUnitAttack(p, 5, 6, {1, 2});
     },
     PackUnitAttack, 16},
    {"UnitBurst", [](kaNetPacket& p) -> kaNetPacket& { return BuildPackUnitBurst(p, 5); }, PackUnitBurst, 8},
    {"UnitAttribute",
     [](kaNetPacket& p) -> kaNetPacket& { return BuildPackUnitAttribute(p, 5, UnitAttribute::Speed, 2.5); },
     PackUnitAttribute, 13},
    {"UnitRemove", [](kaNetPacket& p) -> kaNetPacket& { return BuildPackUnitRemove(p, true, 5, false, 255); },
     PackUnitRemove, 11},
    {"PlaySound",
     [](kaNetPacket& p) -> kaNetPacket& { return BuildPackPlaySound(p, 0, 1, 2, 3, "bells", -1, 0); },
     PackPlaySound, 35},
    {"UnitEnterBuilding", [](kaNetPacket& p) -> kaNetPacket& { return BuildPackUnitEnterBuilding(p, 5, 6); },
     PackUnitEnterBuilding, 12},
    {"UnitExit",
     [](kaNetPacket& p) -> kaNetPacket& {
         // The cell stands between the two ids here, which changes the order of the fields but not
         // the sum of 16.
         return BuildPackUnitExit(p, 5, {3, 4}, 6);
     },
     PackUnitExit, 16},
    {"UnitItemTimer", [](kaNetPacket& p) -> kaNetPacket& { return BuildPackUnitItemTimer(p, 5, 2, 1.5); },
     PackUnitItemTimer, 16},
    {"UnitUpgrade",
     [](kaNetPacket& p) -> kaNetPacket& {
         // Of the 37 bytes, 33 are left for these arguments after the header.
         return BuildPackUnitUpgrade(p, 1, 5, 2, 7, {3, 4}, 1, 2, 3, 4);
     },
     PackUnitUpgrade, 37},
    {"UnitCancel", [](kaNetPacket& p) -> kaNetPacket& { return BuildPackUnitCancel(p, 5, 9, true); },
     PackUnitCancel, 13},
    {"AbilityEffectStart",
     [](kaNetPacket& p) -> kaNetPacket& { return BuildPackAbilityEffectStart(p, 5, "Heal!", -1, {}); },
     PackAbilityEffectStart, 23},
    {"AbilityEffectStop",
     [](kaNetPacket& p) -> kaNetPacket& { return BuildPackAbilityEffectStop(p, 5, "Heal!", -1, {}); },
     PackAbilityEffectStop, 23},
    {"SaveFinished", [](kaNetPacket& p) -> kaNetPacket& { return BuildPackSaveFinished(p, 4, "error"); },
     PackSaveFinished, 12},
    {"GameSpeed", [](kaNetPacket& p) -> kaNetPacket& { return BuildPackGameSpeed(p, 1.0, 0, true); },
     PackGameSpeed, 10},
    {"ProductionQueue",
     [](kaNetPacket& p) -> kaNetPacket& { return BuildPackProductionQueue(p, 0, 5, 1, 2, -1, 30); },
     PackProductionQueue, 28},
    {"UnitItemAdd",
     [](kaNetPacket& p) -> kaNetPacket& { return BuildPackUnitItemAdd(p, 5, 7, 2, 0xFFFFFFFF); },
     PackUnitItemAdd, 20},
    {"InfluenceState", [](kaNetPacket& p) -> kaNetPacket& { return BuildPackInfluenceState(p, 5, 2, true); },
     PackInfluenceState, 10},
    {"Message",
     [](kaNetPacket& p) -> kaNetPacket& { return BuildPackMessage(p, 49, false, NetPoint::None()); },
     PackMessage, 13},
    {"UnitChanged", [](kaNetPacket& p) -> kaNetPacket& { return BuildPackUnitChanged(p, 5, 2); },
     PackUnitChanged, 9},
    {"ItemSlotFilled", [](kaNetPacket& p) -> kaNetPacket& { return BuildPackItemSlotFilled(p, 3); },
     PackItemSlotFilled, 8},
    {"UnitItemRemove", [](kaNetPacket& p) -> kaNetPacket& { return BuildPackUnitItemRemove(p, 5, 3); },
     PackUnitItemRemove, 12},
    {"UnitLand", [](kaNetPacket& p) -> kaNetPacket& { return BuildPackUnitLand(p, 5, true, false, true); },
     PackUnitLand, 11},
    {"UnitAutoAbilities",
     [](kaNetPacket& p) -> kaNetPacket& { return BuildPackUnitAutoAbilities(p, 5, true); },
     PackUnitAutoAbilities, 9},
    {"UnitRecruit", [](kaNetPacket& p) -> kaNetPacket& { return BuildPackUnitRecruit(p, 5, "Hire!", 2); },
     PackUnitRecruit, 19},
    {"UnitAggressive", [](kaNetPacket& p) -> kaNetPacket& { return BuildPackUnitAggressive(p, 5, false); },
     PackUnitAggressive, 9},
    {"Tick", [](kaNetPacket& p) -> kaNetPacket& { return BuildPackTick(p); }, PackTick, 4},
    {"GameStart", [](kaNetPacket& p) -> kaNetPacket& { return BuildPackGameStart(p); }, PackGameStart, 4},
    {"PlayerLeft", [](kaNetPacket& p) -> kaNetPacket& { return BuildPackPlayerLeft(p, 3); }, PackPlayerLeft,
     5},
    {"Ping", [](kaNetPacket& p) -> kaNetPacket& { return BuildPackPing(p, 12); }, PackPing, 8},
    {"RequestClientEvents",
     [](kaNetPacket& p) -> kaNetPacket& { return BuildPackRequestClientEvents(p, 0x1FF); },
     PackRequestClientEvents, 5},
};

TEST(MessageBuilders, EachFrameHasItsTypeAndTheLengthOfItsFields) {
    for (const Frame& frame : kFrames) {
        SCOPED_TRACE(frame.name);
        // A new packet for each row, so that nothing left by one builder can hide a field the next
        // one forgets.
        kaNetPacket packet;
        kaNetPacket& built = frame.build(packet);
        // Compares addresses: the builder must return the caller's packet, not another one.
        EXPECT_EQ(&built, &packet);
        EXPECT_TRUE(packet.IsOk());
        EXPECT_EQ(packet.GetType(), frame.type);
        EXPECT_EQ(packet.GetTotalLength(), frame.length);
    }
}

TEST(MessageBuilders, WriteTheWireBytesOfTheTable) {
    // One packet serves all the calls here, so a builder must begin its frame anew and not append
    // to the last one.
    kaNetPacket packet;
    // Reads as length 5, type 1 and reason 2; the reason takes a single byte.
    EXPECT_EQ(Bytes(BuildPackDisconnect(packet, DisconnectReason::Refused)),
              (std::vector<uint8_t>{0x05, 0x00, 0x01, 0x00, 0x02}));
    // The flag is the last field, after the header, 4 bytes of speed and 1 of player id, which
    // gives the length of 10 in the table.
    EXPECT_EQ(Bytes(BuildPackGameSpeed(packet, 1.0, 0, true)).back(), 1);
    // The first 4 bytes are the header and are skipped. What follows is 49 as a 32-bit number, the
    // flag as 1, and four 0xFF bytes that stand for no point.
    const std::vector<uint8_t> message = Bytes(BuildPackMessage(packet, 49, true, NetPoint::None()));
    EXPECT_EQ(std::vector<uint8_t>(message.begin() + 4, message.end()),
              (std::vector<uint8_t>{49, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(MessageBuilders, FlagsAreOneAndPlayerIdsTheirLowByte) {
    kaNetPacket packet;
    // The id -1 becomes four 0xFF bytes. The player id 0x1FE does not fit into its byte and keeps
    // only 0xFE.
    BuildPackUnitRemove(packet, true, -1, true, 0x1FE);
    const std::vector<uint8_t> bytes = Bytes(packet);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 4, bytes.end()),
              (std::vector<uint8_t>{1, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0xFE}));
}

TEST(MessageBuilders, OccupantsCountTheUnitsInsideAndStopWhenTheFrameIsFull) {
    kaNetPacket packet;
    // An empty list still writes its count: 4 bytes of header, 4 of the building's id and 4 of a
    // count of 0 make 12.
    BuildPackUnitOccupants(packet, 7, {});
    EXPECT_EQ(packet.GetTotalLength(), 12);
    EXPECT_EQ(packet.ReadU32(), 7u);
    EXPECT_EQ(packet.ReadU32(), 0u);

    // 5000 ids of 4 bytes need 20000 bytes, more than a frame holds.
    const std::vector<uint32_t> crowd(5000, 3);
    BuildPackUnitOccupants(packet, 7, crowd);
    // The overflow shows only in IsOk. The length stays within the limit, so a caller that looked
    // at the length alone would miss that units were left out.
    EXPECT_FALSE(packet.IsOk());
    EXPECT_LE(packet.GetTotalLength(), kaNetPacket::kMaxWrittenFrameBytes);
}

} // namespace
