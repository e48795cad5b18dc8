/*
 * Sends move orders through the players and checks both the unit and the packs that the players
 * receive. An accepted order walks to its goal, one from a player who does not own the unit is
 * ignored, and one without a path leaves only a message and a fail state.
 */
#include "Tests/Support/Simulation/UnitsTest.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

// North of the walled yard: a unit at the yard's top wall must walk along it before it can turn south.
constexpr UnitCell kAlongTheWall = {137, 5};
// Four cells east and one south of the start; the wall forbids cutting the corner, so the walk
// takes 4 + 1 = 5 steps.
constexpr UnitCell kPastTheWall = {141, 6};
constexpr UnitCell kInsideTheYard = {135, 11};

class MoveOrder : public UnitsTest {};

TEST_F(MoveOrder, ACorridorWalkIsAnnouncedAndEndsAtTheGoal) {
    kaServerUnit& soldier = Place("Soldier", *good, kAlongTheWall);
    // Dropping the packs of the placement lets the checks below index the order's own packs from
    // 0.
    good->Forget();
    evil->Forget();
    Move(*good, soldier, kPastTheWall);
    // The enemy must be told of the walk just as the owner is.
    for (ListeningPlayer* player : {good, evil}) {
        ASSERT_GE(player->received.size(), 2u);
        EXPECT_EQ(player->received[0].GetType(), PackUnitStop);
        const std::vector<uint8_t> move = Bytes(player->received[1]);
        ASSERT_EQ(player->received[1].GetType(), PackUnitMove);
        ASSERT_EQ(move.size(), 22u);
        EXPECT_EQ(move[17], 5); // steps
        EXPECT_EQ(move[20], 0x92);
        EXPECT_EQ(move[21], 0x40);
    }
    EXPECT_TRUE(TickUntil([&] { return soldier.GetCell() == kPastTheWall && !soldier.IsMoving(); }));
    Tick();
    EXPECT_EQ(soldier.GetCommandCount(), 0u);
    EXPECT_EQ(good->received.back().GetType(), PackTick);
    // One stop comes before the move and one at the arrival.
    EXPECT_EQ(good->Of(PackUnitStop).size(), 2u);
}

TEST_F(MoveOrder, AnOrderForAnotherPlayersUnitMovesNothing) {
    kaServerUnit& soldier = Place("Soldier", *good, kAlongTheWall);
    good->Forget();
    Move(*evil, soldier, kPastTheWall);
    Tick(20);
    EXPECT_EQ(soldier.GetCell(), kAlongTheWall);
    EXPECT_EQ(soldier.GetCommandCount(), 0u);
    EXPECT_TRUE(good->Of(PackUnitMove).empty());
    EXPECT_TRUE(good->Of(PackUnitStop).empty());
    EXPECT_EQ(good->GetStatistics().apmAvg, 1u); // the owner's count of orders still grows
}

TEST_F(MoveOrder, AWalledInGoalTellsTheOwnerThatThereIsNoPath) {
    kaServerUnit& soldier = Place("Soldier", *good, kAlongTheWall);
    Move(*good, soldier, kInsideTheYard);
    // Exactly one message, and only to the owner: the enemy must not learn of the failed order.
    EXPECT_EQ(good->Messages(), std::vector<uint32_t>{49});
    EXPECT_TRUE(evil->Messages().empty());
    EXPECT_EQ(soldier.GetCommandCount(), 0u);
    EXPECT_EQ(soldier.GetMoveFailState(), MoveFailState::NoPath);
}

} // namespace
} // namespace Tests
