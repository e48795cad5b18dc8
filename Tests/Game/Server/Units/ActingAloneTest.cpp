// What a controllable unit does on its own, twice a second: an aggressive ranged soldier attacks the
// first enemy in view, in the order of the map's sectors; a unit inside another never acts.
#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Support/Simulation/UnitsTest.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

// A guard on the edge of the sector at (64, 64), an enemy in the sector west of it and a nearer one
// in its own sector.
constexpr UnitCell kGuardCell{65, 70};
constexpr UnitCell kFartherWest{60, 70};
constexpr UnitCell kNearerHere{66, 71};

class ActingAlone : public UnitsTest {};

TEST_F(ActingAlone, AnAggressiveSoldierAttacksTheFirstEnemyInSectorOrderNotTheNearest) {
    kaServerUnit& guard = Place("Soldier", *good, kGuardCell);
    const kaServerUnit& farther = Place("Thug", *evil, kFartherWest);
    Place("Thug", *evil, kNearerHere);
    guard.ChangeAggressive(true);
    Tick(6);
    EXPECT_EQ(guard.GetCurrentCommandType(), UnitCommandType::Shoot);
    EXPECT_EQ(guard.GetShootTarget(), static_cast<int32_t>(farther.GetId()));
}

TEST_F(ActingAlone, ASoldierWithoutTheAggressiveStanceOrInsideAnotherStaysPut) {
    kaServerUnit& calm = Place("Soldier", *good, kGuardCell);
    kaServerUnit& car = Place("WatchCar", *good, {80, 80});
    kaServerUnit& inside = Place("Soldier", *good, {67, 72});
    inside.ChangeAggressive(true);
    car.AddInsideUnit(inside.GetId());
    inside.SetContainerId(car.GetId());
    inside.SetOnMap(false);
    Place("Thug", *evil, kNearerHere);
    Tick(12);
    EXPECT_EQ(calm.GetCommandCount(), 0u);
    EXPECT_EQ(inside.GetCommandCount(), 0u);
}

} // namespace
} // namespace Tests
