// The limits of the orders that move a unit: a cell from the wire is held within the map, and a unit
// inside a building or vehicle takes no order that would move it until it is out.
#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Support/Simulation/UnitsTest.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

constexpr UnitCell kOpenGround = {60, 70};

class OrderLimits : public UnitsTest {};

TEST_F(OrderLimits, AGoalOffTheMapIsHeldAtItsEdge) {
    kaServerUnit& soldier = Place("Soldier", *good, kOpenGround);
    Move(*good, soldier, {-40, 9000});
    EXPECT_EQ(soldier.GetMoveTarget(), (UnitCell{0, 191}));
    Patrol(*good, soldier, {500, -3});
    EXPECT_EQ(soldier.GetMoveTarget(), (UnitCell{191, 0}));
}

TEST_F(OrderLimits, AUnitInsideAnotherTakesNoOrderThatMovesIt) {
    kaServerUnit& car = Place("WatchCar", *good, {80, 80});
    kaServerUnit& soldier = Place("Soldier", *good, kOpenGround);
    kaServerUnit& target = Place("Soldier", *good, {64, 70});
    car.AddInsideUnit(soldier.GetId());
    soldier.SetContainerId(car.GetId());
    soldier.SetOnMap(false);
    good->Forget();

    Move(*good, soldier, {70, 70});
    Patrol(*good, soldier, {70, 70});
    Follow(*good, soldier, target);
    Tick(5);
    EXPECT_EQ(soldier.GetCommandCount(), 0u);
    EXPECT_EQ(soldier.GetCell(), kOpenGround);
    EXPECT_TRUE(good->Of(PackUnitMove).empty());
}

} // namespace
} // namespace Tests
