/*
 * Checks the bytes of the packets that tell clients a unit moves or stops. The move tests build a
 * packet from a path and the index of the first step left, then compare the coded steps or read
 * the fields back in order. Steps are packed into 4-bit halves, with a short form for runs.
 */
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Server/Units/kaServerUnitPackets.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

kaArray<uint32_t> Path(const std::vector<uint32_t>& steps) {
    kaArray<uint32_t> path;
    for (uint32_t step : steps)
        path.PushBack(step);
    return path;
}

std::vector<uint8_t> CodedSteps(const kaNetPacket& packet) {
    // 4 bytes of frame header, 4 of id, 1 flag, 4 of cell, 4 of pace, 2 of step count and 1 flag
    // come before the steps.
    constexpr uint32_t kStepsOffset = 20;
    return {packet.GetFrame() + kStepsOffset, packet.GetFrame() + packet.GetTotalLength()};
}

struct StepCase {
    std::vector<uint32_t> steps;
    uint32_t from;
    std::vector<uint8_t> bytes;
};

class UnitMoveSteps : public testing::TestWithParam<StepCase> {};

TEST_P(UnitMoveSteps, AreCodedInRunsAndNibbles) {
    const StepCase& c = GetParam();
    kaNetPacket packet;
    BuildPackUnitMove(packet, 7, true, {3, 4}, 12.5f, Path(c.steps), c.from, false);
    ASSERT_TRUE(packet.IsOk());
    EXPECT_EQ(CodedSteps(packet), c.bytes);
}

// A run of 3 to 10 equal steps takes a half of 8 + (length - 3) and then the direction: four 2s
// give 0x92, and thirteen 3s split into 10 and 3 as 0xF3, 0x83. Shorter runs are written step by
// step, and an odd last half is filled up with 0.
INSTANTIATE_TEST_SUITE_P(Paths, UnitMoveSteps,
                         testing::Values(StepCase{{2, 2, 2, 2, 5}, 0, {0x92, 0x50}},
                                         StepCase{{2, 2, 2, 2, 4}, 0, {0x92, 0x40}},
                                         StepCase{{3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 0, {0xF3, 0x83}},
                                         StepCase{{6}, 0, {0x60}}, StepCase{{1, 1, 0, 7}, 0, {0x11, 0x07}},
                                         StepCase{{0, 0, 5, 5, 5}, 2, {0x85}}, StepCase{{4, 4}, 2, {}}));

TEST(UnitMovePacket, CarriesTheUnitItsPaceAndTheStepsLeft) {
    kaNetPacket built;
    BuildPackUnitMove(built, 0x01020304, true, {300, 5}, 12.5f, Path({2, 2, 2, 2, 4}), 1, true);
    kaNetPacket packet;
    ASSERT_EQ(kaNetPacket::Parse(built.GetFrame(), built.GetTotalLength(), packet),
              kaNetPacket::ParseResult::Complete);
    EXPECT_EQ(packet.GetType(), PackUnitMove);
    EXPECT_EQ(packet.ReadU32(), 0x01020304u);
    EXPECT_EQ(packet.ReadU8(), 1);
    EXPECT_EQ(packet.ReadPoint(), (NetPoint{300, 5}));
    EXPECT_FLOAT_EQ(packet.ReadFloat(), 12.5f);
    // The count is needed because a filling 0 looks like a step in direction 0. Of five steps the
    // first is done, which leaves three 2s (0x82) and a 4.
    EXPECT_EQ(packet.ReadU16(), 4);
    EXPECT_EQ(packet.ReadU8(), 1);
    EXPECT_EQ(packet.ReadU8(), 0x82);
    EXPECT_EQ(packet.ReadU8(), 0x40);
}

TEST(UnitMovePacket, APathTooLongForOneFrameIsNotOk) {
    // Alternating directions cost one nibble a step.
    std::vector<uint32_t> steps;
    // Two steps fit in a byte, so the steps alone fill kMaxFrameBytes and the fields before them
    // push it over.
    for (uint32_t i = 0; i < 2 * kaNetPacket::kMaxFrameBytes; ++i)
        steps.push_back(i % 2);
    kaNetPacket packet;
    BuildPackUnitMove(packet, 1, false, {0, 0}, 1, Path(steps), 0, false);
    EXPECT_FALSE(packet.IsOk());
    EXPECT_LE(packet.GetTotalLength(), kaNetPacket::kMaxWrittenFrameBytes);
}

TEST(UnitStopPacket, HasThirteenBytes) {
    kaNetPacket packet;
    BuildPackUnitStop(packet, 9, {1, 2}, 1);
    const std::vector<uint8_t> frame(packet.GetFrame(), packet.GetFrame() + packet.GetTotalLength());
    // Values are little-endian: the total length 13, the type 18, the id, the cell's x and y, and
    // the last byte.
    EXPECT_EQ(frame, (std::vector<uint8_t>{13, 0, 18, 0, 9, 0, 0, 0, 1, 0, 2, 0, 1}));
}

} // namespace
