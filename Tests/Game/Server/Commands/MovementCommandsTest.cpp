/*
 * Gives units movement orders on a ticked simulation and checks the packets, the state and the
 * command queue that result. An order goes in through a player's request, as with Move or Follow,
 * or straight into the unit with QueueCommand. A command acts as soon as it reaches an idle unit,
 * so several checks stand before the first Tick; the ticks then carry the rest out. An empty queue
 * is the sign that a command is over, and that can come a tick after the unit has come to rest.
 */
#include "Game/Server/Commands/svrUnitEnterToCommand.h"
#include "Game/Server/Commands/svrUnitLandCommand.h"
#include "Game/Server/Commands/svrUnitTeleportCommand.h"
#include "Game/Server/Commands/svrUnitWalkToCommand.h"
#include "Tests/Support/Simulation/UnitsTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace Tests {
namespace {

class MovementCommands : public UnitsTest {
protected:
    // Placed by a member initialiser, which runs before SetUp, so the base class must have its
    // players and simulation ready once it is constructed.
    kaServerUnit& soldier = Place("Soldier", *good, {60, 70});
};

TEST_F(MovementCommands, AWalkToTheCellTheUnitStandsOnEndsWithoutAPath) {
    // Drops the packets that placing the soldier caused, since the next check compares the whole
    // list.
    good->Forget();
    Move(*good, soldier, soldier.GetCell());
    EXPECT_EQ(good->Types(), std::vector<PacketType>{PackUnitStop});
    Tick();
    EXPECT_EQ(soldier.GetCommandCount(), 0u);
}

TEST_F(MovementCommands, AOneStepWalkLastsUntilTheUnitHasArrived) {
    // One cell to the right is the shortest walk that still needs a step, so it shows that the
    // command does not end when its last step begins.
    Move(*good, soldier, {61, 70});
    Tick();
    ASSERT_TRUE(soldier.IsMoving());
    EXPECT_EQ(soldier.GetCurrentCommandType(), UnitCommandType::WalkTo);
    ASSERT_TRUE(TickUntil([&] { return !soldier.IsMoving(); }, 20));
    // Coming to rest and ending the command are separate: the command leaves the queue on a tick
    // after the unit has stopped.
    Tick();
    EXPECT_EQ(soldier.GetCommandCount(), 0u);
}

// A squad of two ranks sent to a cell just ahead of it, as one right click sends it: every walk ends
// around that cell, also for those already standing beside it when the others hold it.
TEST_F(MovementCommands, ASquadSentToOneCellEndsEveryWalkAroundIt) {
    std::vector<kaServerUnit*> squad{&soldier};
    // The soldier of the fixture holds the place of i = 0, and the others fill a block four wide
    // and two deep: i = 5 stands at (61, 71).
    for (int16_t i = 1; i < 8; ++i)
        squad.push_back(
            &Place("Soldier", *good, {static_cast<int16_t>(60 + i % 4), static_cast<int16_t>(70 + i / 4)}));
    for (const kaServerUnit* member : squad)
        Move(*good, *member, {64, 70});
    EXPECT_TRUE(TickUntil(
        [&] {
            return std::ranges::all_of(
                squad, [](const kaServerUnit* member) { return member->GetCommandCount() == 0; });
        },
        100));
    // Eight units cannot share one cell, so each may end up to two cells away on either axis, a
    // square of 25 cells.
    for (const kaServerUnit* member : squad) {
        EXPECT_LE(std::abs(member->GetCell().x - 64), 2);
        EXPECT_LE(std::abs(member->GetCell().y - 70), 2);
    }
}

// One that has no step to take beside the held cell is at rest, and an aggressive one fights on its own.
TEST_F(MovementCommands, AWalkThatEndsBesideAHeldGoalLeavesTheUnitFreeToFight) {
    // This soldier holds the goal, and the one ordered there already stands diagonally next to it.
    Place("Soldier", *good, {64, 70});
    kaServerUnit& beside = Place("Soldier", *good, {63, 71});
    beside.ChangeAggressive(true);
    Move(*good, beside, {64, 70});
    Tick();
    EXPECT_EQ(beside.GetCommandCount(), 0u);
    // The enemy comes only once the queue is empty, so the Shoot command that follows is the
    // unit's own choice and not something the walk left behind.
    Place("Thug", *evil, {68, 72});
    EXPECT_TRUE(TickUntil([&] { return beside.GetCurrentCommandType() == UnitCommandType::Shoot; }, 20));
}

TEST_F(MovementCommands, ARunOrderToAWalkingUnitWaitsForItToStop) {
    // Queued directly because its last argument, false, makes the unit walk; the order that Move
    // sends below makes it run.
    soldier.QueueCommand(std::make_unique<svrUnitWalkToCommand>(soldier, UnitCell{70, 70}, false));
    Tick(3);
    ASSERT_EQ(soldier.GetState(), StateWalking);
    Move(*good, soldier, {60, 80});
    EXPECT_EQ(soldier.GetState(), StateWalking); // the path is gone; it finishes its step
    ASSERT_TRUE(TickUntil([&] { return soldier.GetState() == StateRunning; }, 20));
    EXPECT_TRUE(TickUntil([&] {
        return soldier.GetCell() == UnitCell{60, 80} && soldier.GetCommandCount() == 0;
    }));
}

// One order gives two move packets before any tick has passed, and the unit is marked as moving
// slowly.
TEST_F(MovementCommands, UnderSlowMoveAWalkIsPlannedTwice) {
    soldier.SetSlowMove(true);
    good->Forget();
    Move(*good, soldier, {66, 70});
    EXPECT_EQ(good->Of(PackUnitMove).size(), 2u);
    EXPECT_TRUE(soldier.IsSlowMoveMarked());
}

TEST_F(MovementCommands, AStopOrderEndsTheWalkWhereTheUnitIs) {
    Move(*good, soldier, {80, 70});
    Tick(5);
    Stop(*good, soldier);
    // Taken right after the order: if any of the old path were still walked, the cell would differ
    // ten ticks later.
    const UnitCell stopped = soldier.GetCell();
    EXPECT_EQ(soldier.GetState(), StateIdle);
    // The stop is itself a command. The unit is idle at once, but the queue is empty only after
    // further ticks.
    EXPECT_EQ(soldier.GetCurrentCommandType(), UnitCommandType::Stop);
    Tick(10);
    EXPECT_EQ(soldier.GetCell(), stopped);
    EXPECT_EQ(soldier.GetCommandCount(), 0u);
}

TEST_F(MovementCommands, AFollowerKeepsCloseAndEndsWhenItsTargetGoes) {
    kaServerUnit& leader = Place("Soldier", *good, {70, 70});
    Follow(*good, soldier, leader);
    // Both stand on row 70, so the column alone tells the distance: coming from 60, the follower
    // rests at 68 or nearer.
    ASSERT_TRUE(TickUntil([&] { return std::abs(soldier.GetCell().x - 70) <= 2 && !soldier.IsMoving(); }));
    const UnitCell waiting = soldier.GetCell();
    // Standing near the target does not end the command; the follower waits in place until the
    // leader moves on.
    Tick(10);
    EXPECT_EQ(soldier.GetCell(), waiting);
    Move(*good, leader, {70, 90});
    ASSERT_TRUE(TickUntil([&] { return std::abs(soldier.GetCell().y - 90) <= 2 && !soldier.IsMoving(); }));
    EXPECT_EQ(soldier.GetCurrentCommandType(), UnitCommandType::Follow);
    // With the target gone there is nothing left to follow, and the command ends on the next tick
    // without an order from the player.
    server->RemoveUnit(static_cast<int32_t>(leader.GetId()), false);
    Tick();
    EXPECT_EQ(soldier.GetCommandCount(), 0u);
}

TEST_F(MovementCommands, FollowingABuildingOrItselfIsRefused) {
    kaServerUnit& post = Place("Soldier", *good, {64, 64});
    // A static unit counts as a building here, so a soldier will do for one.
    post.SetStatic(true);
    Follow(*good, soldier, post);
    Follow(*good, soldier, soldier);
    // Two orders are refused but only one message arrives, so one of the refusals is silent.
    EXPECT_EQ(good->Messages(), std::vector<uint32_t>{33});
    EXPECT_EQ(soldier.GetCommandCount(), 0u);
}

TEST_F(MovementCommands, APatrolWithoutASecondCellWalksBackToWhereItBegan) {
    const UnitCell start = soldier.GetCell();
    Patrol(*good, soldier, {66, 70});
    ASSERT_TRUE(TickUntil([&] { return soldier.GetCell() == UnitCell{66, 70}; }));
    ASSERT_TRUE(TickUntil([&] { return soldier.GetCell() == start; }));
    // Reaching the far cell a second time shows that the patrol goes on, where a walk there and
    // back would have ended at the start.
    ASSERT_TRUE(TickUntil([&] { return soldier.GetCell() == UnitCell{66, 70}; }));
    EXPECT_EQ(soldier.GetCurrentCommandType(), UnitCommandType::Patrol);
}

TEST_F(MovementCommands, APatrolToAWalledInCellIsRefused) {
    Patrol(*good, soldier, {135, 11});
    EXPECT_EQ(good->Messages(), std::vector<uint32_t>{49});
    EXPECT_EQ(soldier.GetCommandCount(), 0u);
}

TEST_F(MovementCommands, AnOwnTeleportPutsTheUnitBesideItAndNeverOffTheMap) {
    kaServerUnit& nearEdge = Place("Soldier", *good, {188, 40});
    soldier.QueueCommand(std::make_unique<svrUnitTeleportCommand>(soldier, nearEdge.GetId()));
    // The unit lands ten rows below its target, 40 to 50, but only three columns to the right, 188
    // to 191, where the map's edge holds it.
    EXPECT_EQ(soldier.GetCell(), (UnitCell{191, 50}));
    EXPECT_EQ(good->received.back().GetType(), PackUnitExit);
}

TEST_F(MovementCommands, AForeignTeleportBuildingSaysSoAndMovesNobody) {
    kaServerUnit& foreign = Place("Thug", *evil, {30, 30});
    foreign.SetStatic(true);
    kaServerUnit& walker = Place("Thug", *evil, {40, 30});
    soldier.QueueCommand(std::make_unique<svrUnitTeleportCommand>(soldier, foreign.GetId()));
    // The second target is also foreign but not a building, and it adds no message: the single 69
    // comes from the building.
    soldier.QueueCommand(std::make_unique<svrUnitTeleportCommand>(soldier, walker.GetId()));
    Tick(3);
    EXPECT_EQ(soldier.GetCell(), (UnitCell{60, 70}));
    EXPECT_EQ(good->Messages(), std::vector<uint32_t>{69});
}

struct Manoeuvre {
    bool lift;
    uint32_t ticks; // of 100 ms until it is over
};

// Reuses the fixture's soldier, which does the lifting and landing itself, and runs once for each
// Manoeuvre.
class Landing : public MovementCommands, public testing::WithParamInterface<Manoeuvre> {};

TEST_P(Landing, TakesItsTimeInTheManoeuvringState) {
    const Manoeuvre m = GetParam();
    soldier.QueueCommand(
        std::make_unique<svrUnitLandCommand>(soldier, m.lift, 3.0f, svrUnitBaseCommand::kNoUnit));
    EXPECT_EQ(soldier.GetState(), StateManoeuvring);
    // One tick short of the end the state must still hold, and the next tick must end it, so the
    // length is checked to the tick.
    Tick(m.ticks - 1);
    EXPECT_EQ(soldier.GetState(), StateManoeuvring);
    Tick();
    EXPECT_EQ(soldier.GetState(), StateIdle);
    EXPECT_EQ(soldier.IsLanded(), !m.lift);
    const std::vector<kaNetPacket> lands = good->Of(PackUnitLand);
    ASSERT_FALSE(lands.empty());
    EXPECT_EQ(lands.back().GetPayload()[5], 1); // done
}

// The landing lasts its 3.0 seconds, 30 ticks of 100 ms, and ends on the 31st. The lift is given
// the same 3.0 and yet ends on the 11th, so its length does not come from that argument.
INSTANTIATE_TEST_SUITE_P(LiftAndLand, Landing, testing::Values(Manoeuvre{true, 11}, Manoeuvre{false, 31}));

// The unit that walks up to an aircraft coming down is let on board at the end of the landing.
TEST_F(MovementCommands, ALandingLetsOnTheUnitThatWalksUpToIt) {
    kaServerUnit& helicopter = Place("Helicopter", *good, {90, 90});
    helicopter.SetLanded(false);
    soldier.QueueCommand(std::make_unique<svrUnitEnterToCommand>(soldier, helicopter.GetId(), true, 1.0f));
    // The landing is given the soldier's id, and the soldier's own command names the helicopter,
    // so each side knows whom to expect.
    helicopter.QueueCommand(std::make_unique<svrUnitLandCommand>(helicopter, false, 3.0f, soldier.GetId()));
    // A landing of three seconds is not over after 20 ticks, so the soldier must still be outside.
    Tick(20);
    EXPECT_EQ(soldier.GetContainerId(), kaBaseUnit::kNoId) << "an aircraft in the air is never reached";
    ASSERT_TRUE(TickUntil([&] { return soldier.GetContainerId() != kaBaseUnit::kNoId; }, 200));
    EXPECT_TRUE(helicopter.IsLanded());
    EXPECT_EQ(soldier.GetContainerId(), helicopter.GetId());
}

} // namespace
} // namespace Tests

namespace Tests {
namespace {

TEST_F(MovementCommands, AWalkerBlockedByAUnitHaltsThenFindsAWayAround) {
    Move(*good, soldier, {70, 70});
    Tick();
    // Placed two cells ahead after the walk has begun, so the path was planned without this unit
    // and leads into it.
    Place("Soldier", *good, {static_cast<int16_t>(soldier.GetCell().x + 2), 70});
    // An order can send a stop of its own before its steps; clearing here leaves only those sent
    // on the way.
    good->Forget();
    ASSERT_TRUE(TickUntil([&] { return soldier.GetCell() == UnitCell{70, 70} && !soldier.IsMoving(); }));
    bool halted = false;
    // A zero in payload byte 8 tells a halt on the way from the stop at the goal, so one such
    // packet is enough.
    for (const kaNetPacket& stop : good->Of(PackUnitStop))
        halted = halted || stop.GetPayload()[8] == 0;
    EXPECT_TRUE(halted);
    Tick();
    EXPECT_EQ(soldier.GetCommandCount(), 0u);
}

} // namespace
} // namespace Tests

namespace Tests {
namespace {

TEST_F(MovementCommands, ASoldierInAVehiclesWayStepsAside) {
    kaServerUnit& car = Place("WatchCar", *good, {60, 80});
    car.SetScriptedOwner(true); // moves without its crew
    Move(*good, car, {75, 80});
    Tick();
    // Put directly ahead of the moving car and given no order, so a change of its cell can only
    // come from making way.
    kaServerUnit& bystander = Place("Soldier", *good, {static_cast<int16_t>(car.GetCell().x + 1), 80});
    const UnitCell stood = bystander.GetCell();
    ASSERT_TRUE(TickUntil([&] { return bystander.GetCell() != stood; }, 50));
    EXPECT_TRUE(TickUntil([&] { return car.GetCell() == UnitCell{75, 80} && !car.IsMoving(); }));
}

TEST_F(MovementCommands, AFullStateRepeatsThePathAndWhatDiffersFromTheTemplate) {
    Move(*good, soldier, {70, 70});
    Tick();
    // Gives the soldier a health that differs from its template, so there is an attribute to send
    // besides the path.
    soldier.SetHealth(55);
    evil->Forget();
    soldier.SendFullState();
    std::vector<uint8_t> attributes;
    for (const kaNetPacket& packet : evil->Of(PackUnitAttribute))
        attributes.push_back(packet.GetPayload()[4]);
    EXPECT_EQ(evil->received.front().GetType(), PackUnitMove);
    // The exact list also fails when an attribute that equals the template's is sent, or when the
    // order changes.
    EXPECT_EQ(attributes, (std::vector<uint8_t>{0, 6, 7}));
}

} // namespace
} // namespace Tests
