// What a controllable unit does on its own, twice a second: an aggressive ranged soldier attacks the
// first enemy in view, in the order of the map's sectors; a melee unit whose player allows it uses its
// abilities on whom they find; a unit inside another never acts.
#include "Game/Server/Abilities/svrUnitBaseAbility.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Support/LogCapture.h"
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

// A medic beside a wounded comrade, each pair far from the others.
struct Patient {
    kaServerUnit* medic;
    kaServerUnit* wounded;
};

class AutomaticAbilities : public UnitsTest {
protected:
    Patient PlacePair(UnitCell at) {
        kaServerUnit& medic = Place("Medic", *good, at);
        kaServerUnit& wounded = Place("Soldier", *good, {static_cast<int16_t>(at.x + 2), at.y});
        wounded.SetHealth(20);
        return {&medic, &wounded};
    }
};

TEST_F(AutomaticAbilities, AMedicWithLeaveHealsAWoundedComradeByItself) {
    const Patient pair = PlacePair({60, 70});
    pair.medic->ChangeAutoAbilities(true);
    LogCapture log;
    ASSERT_TRUE(TickUntil([&] { return pair.medic->GetCurrentCommandType() == UnitCommandType::Heal; }, 12));
    EXPECT_EQ(log.Matching(Log::Debug, {"Ability Used by: Medic: 1"}).size(), 1u);
    ASSERT_TRUE(TickUntil([&] { return pair.wounded->GetHealth() > 20; }));
    EXPECT_FALSE(pair.medic->GetAbility("Heal")->IsReady());
}

// Without leave, from inside a vehicle, or while it walks, a medic leaves its ability alone.
TEST_F(AutomaticAbilities, AMedicWithoutLeaveInsideOrBusyUsesNoAbility) {
    const Patient notAllowed = PlacePair({60, 70});
    const Patient inside = PlacePair({60, 90});
    const Patient busy = PlacePair({60, 110});
    kaServerUnit& car = Place("WatchCar", *good, {90, 90});
    car.AddInsideUnit(inside.medic->GetId());
    inside.medic->SetContainerId(car.GetId());
    inside.medic->SetOnMap(false);
    Move(*good, *busy.medic, {100, 110});
    for (const Patient& pair : {inside, busy})
        pair.medic->ChangeAutoAbilities(true);
    Tick(20);
    for (const Patient& pair : {notAllowed, inside, busy}) {
        EXPECT_TRUE(pair.medic->GetAbility("Heal")->IsReady());
        EXPECT_EQ(pair.wounded->GetHealth(), 20);
    }
}

} // namespace
} // namespace Tests
