/*
 * Checks the conditions that relate a unit to another unit or to a building by distance. A test
 * lists probes, each a name, a condition in XML and the number of times it must fire; StartWith
 * loads them, units are placed, events are raised, and ExpectFired compares the totals. Some
 * conditions rewrite the event's local or target unit, so the order of the probes matters in those
 * tests.
 */
#include "Tests/Game/Server/Script/ConditionFixture.h"

namespace Tests {
namespace {

using ProximityConditions = ConditionTest;

// One cell counts as 10 range units: the thug on the next cell is reached with 10.5 but not with
// the short default. The soldier is alone of its type, so Itself shows that a unit does not find
// itself.
TEST_P(ProximityConditions, SeeUnitFindsAnotherMatchingUnitStrictlyWithinRange) {
    const Probes probes = {
        {"SameCell", R"(<condition type="see_unit" unit_type="Nurse"/>)", 1},
        {"Adjacent", R"(<condition type="see_unit" unit_type="Thug"/>)", 0},
        {"AdjacentInReach", R"(<condition type="see_unit" unit_type="Thug" range="10.5"/>)", 1},
        {"Itself", R"(<condition type="see_unit" unit_type="Soldier" range="1000"/>)", 0},
        {"NotSoldier",
         R"(<condition type="see_unit" not="1" unit_type="Soldier" unit_side="evil" range="1000"/>)", 1},
        {"EvilNurse", R"(<condition type="see_unit" unit_type="Nurse" unit_side="evil" range="1000"/>)", 0},
        {"HiddenSpy", R"(<condition type="see_unit" unit_type="Spy" range="1000"/>)", 0},
        {"OwnHiddenSniper", R"(<condition type="see_unit" unit_type="Sniper" range="1000"/>)", 1},
        {"NextSector", R"(<condition type="see_unit" unit_type="Tank" range="10000"/>)", 1},
        {"BeyondTheSectors",
         R"(<condition type="see_unit" unit_type="Tank" unit_side="evil" range="10000"/>)", 0},
    };
    StartWith(probes, true);
    const int32_t soldier = Id(Place("Soldier", *good, {5, 5}));
    Place("Nurse", *good, {5, 5});
    Place("Thug", *evil, {6, 5});
    // Camouflage hides a unit from the other side only: this sniper is on the soldier's side and
    // is found, while the evil spy is not, though it stands just 4 cells, or 40 range units, away.
    Place("Sniper", *good, {8, 5}).SetCamouflaged(true);
    Place("Spy", *evil, {9, 5}).SetCamouflaged(true);
    // Sector (1, 0) is next to the soldier's sector (0, 0); sector (2, 0) is not.
    Place("Tank", *good, {127, 5});
    // 127 / 64 is sector 1 and 128 / 64 is sector 2. Both tanks are far inside a range of 10000,
    // so it is the sector, not the distance, that excludes this one.
    Place("Tank", *evil, {128, 5});
    AnyEvent(soldier);
    ExpectFired(probes);
}

// The parent finds the nurse and makes her the target before its child runs. The child compares an
// unwritten variable with 1 and fails, so Finds does not fire, yet TargetIsNurse, tested later in
// the same event, sees the new target. The two probes must keep this order.
TEST_P(ProximityConditions, SeeUnitWithTargetMakesTheFoundUnitTheTargetEvenWhenItsChildrenFail) {
    const Probes probes = {
        {"Finds", R"(<condition type="see_unit" unit_type="Nurse" target="1" range="100">
                         <condition type="check_var" name="Never" value="1"/></condition>)",
         0},
        {"TargetIsNurse", R"(<condition type="target_unit_side" unit_type="Nurse"/>)", 1},
    };
    StartWith(probes);
    const int32_t soldier = Id(Place("Soldier", *good, {40, 60}));
    Place("Nurse", *good, {42, 60});
    AnyEvent(soldier);
    ExpectFired(probes);
    // The target set by a condition lasts no longer than the event's dispatch.
    EXPECT_EQ(g_scriptManager.GetTargetUnitId(), -1);
}

// One sighting has the soldier as the seer, the other the thug, so the soldier probes and NotThug
// fire once. The two stand 2 cells, or 20 range units, apart: a range of exactly 20 is enough,
// 19.9 is not.
TEST_P(ProximityConditions, SeeUnitFirstTimeJudgesTheUnitThatSaw) {
    const Probes probes = {
        {"GoodSoldierSaw", R"(<condition type="see_unit_first_time" unit_type="Soldier" unit_side="good"/>)",
         1},
        {"Default", R"(<condition type="see_unit_first_time"/>)", 0},
        {"NotThug", R"(<condition type="see_unit_first_time" not="1" unit_type="Thug"/>)", 1},
        {"Within20", R"(<condition type="see_unit_first_time" unit_type="Soldier" range="20"/>)", 1},
        {"Within19", R"(<condition type="see_unit_first_time" unit_type="Soldier" range="19.9"/>)", 0},
        {"OnlyEvent5", R"(<condition type="see_unit_first_time" unit_type="Soldier"/>)", 1},
    };
    StartWith(probes);
    const int32_t soldier = Id(Place("Soldier", *good, {40, 60}));
    const int32_t thug = Id(Place("Thug", *evil, {42, 60}));
    g_scriptManager.OnUnitSeen(thug, soldier);
    g_scriptManager.OnUnitSeen(soldier, thug);
    AnyEvent(thug, soldier);
    g_scriptManager.OnUnitSeen(thug, -1);
    g_scriptManager.OnUnitSeen(-1, soldier);
    ExpectFired(probes);
    // The two sightings that lack a unit fire nothing, and either report line must appear once per
    // probe.
    EXPECT_EQ(Reports(Report("svrScriptConditionSeeUnitFirstTime", 53)), probes.size());
    EXPECT_EQ(Reports(Report("svrScriptConditionSeeUnitFirstTime", 56)), probes.size());
}

// Here not inverts the unit type and nothing else: NotNurse fires for the two walkers in reach and
// not for the third. Without a building_type no building matches, and the group name AnyHumanoid
// does not match the soldier. The building found becomes the target unit for child conditions.
TEST_P(ProximityConditions, UnitAtBuildingReachesAsFarAsTheBuildingsFootprint) {
    // The house's footprint half-size is (5, 4): with range 0 a walker within a squared cell distance of
    // 2 * (25 + 16) = 82 of its cell is at it.
    const Probes probes = {
        {"AtHouse", R"(<condition type="unit_at_building" unit_type="Soldier" building_type="House"/>)", 2},
        {"AnyBuilding", R"(<condition type="unit_at_building" unit_type="Soldier"/>)", 0},
        {"Humanoid", R"(<condition type="unit_at_building" unit_type="AnyHumanoid" building_type="House"/>)",
         0},
        {"NotNurse",
         R"(<condition type="unit_at_building" not="1" unit_type="Nurse" building_type="House"/>)", 2},
        {"EvilHouse", R"(<condition type="unit_at_building" unit_type="Soldier" building_type="House"
                             building_side="evil"/>)",
         0},
        {"Ranged", R"(<condition type="unit_at_building" unit_type="Soldier" building_type="House"
                          range="1.9"/>)",
         3},
        {"TargetIsHouse", R"(<condition type="unit_at_building" unit_type="Soldier" building_type="House">
                                 <condition type="target_unit_side" unit_type="House"/></condition>)",
         2},
    };
    StartWith(probes);
    const kaServerUnit& house = Building("House", *good, "counting_house");
    const UnitCell at = house.GetCell();
    // The squared distances are 81, 81 + 1 = 82 and 81 + 4 = 85. The limit of 82 admits the first
    // two, itself included. Range 1.9 raises it to 2 * (41 + 3.61) = 89.22 and admits the third;
    // cut down to 1, the range would give 84 and miss it.
    for (const UnitCell cell : {UnitCell{static_cast<int16_t>(at.x + 9), at.y},
                                UnitCell{static_cast<int16_t>(at.x + 9), static_cast<int16_t>(at.y + 1)},
                                UnitCell{static_cast<int16_t>(at.x + 9), static_cast<int16_t>(at.y + 2)}})
        g_scriptManager.OnUnitFinished(Id(Place("Soldier", *good, cell)));
    g_scriptManager.OnUnitFinished(-1);
    ExpectFired(probes);
    EXPECT_EQ(Reports(Report("svrScriptConditionUnitAtBuilding", 69)), 7u);
}

// Range 40 gives 2 * (41 + 1600) = 3282, short of 3600; 42.5 gives 2 * (41 + 1806.25) = 3694.5,
// which reaches. The range is in cells here, not in tenths of a cell as for see_unit.
TEST_P(ProximityConditions, UnitAtBuildingMeasuresInSixtyFourBits) {
    // 60 cells east of the house, in the next sector: a squared distance of 3600 against 2 * (41 + the
    // squared range). A range of 50000 is 2.5e9 squared, past what 32 bits hold.
    const Probes probes = {
        {"Short",
         R"(<condition type="unit_at_building" unit_type="Soldier" building_type="House" range="40"/>)", 0},
        {"JustEnough",
         R"(<condition type="unit_at_building" unit_type="Soldier" building_type="House" range="42.5"/>)", 1},
        {"Huge",
         R"(<condition type="unit_at_building" unit_type="Soldier" building_type="House" range="50000"/>)",
         1},
    };
    StartWith(probes);
    const kaServerUnit& house = Building("House", *good, "counting_house");
    const UnitCell at = house.GetCell();
    // This holds only if the house's cell is at least 4 cells into its sector, as 4 + 60 = 64.
    ASSERT_EQ(at.x / 64 + 1, (at.x + 60) / 64) << "the walker stands in the next sector";
    g_scriptManager.OnUnitFinished(Id(Place("Soldier", *good, {static_cast<int16_t>(at.x + 60), at.y})));
    ExpectFired(probes);
}

// With target="1" the found unit becomes the local one and the walker becomes the target. The
// exchange outlasts the trigger, so Swapped has to come after the probes that expect the soldier
// as the local unit.
TEST_P(ProximityConditions, UnitAtUnitFindsAnotherUnitWhoseFootprintTouches) {
    // A person stands on one cell and reaches 1 cell; a car's footprint of one cell each way reaches
    // sqrt(2) + 1. So two people touch on neighbouring cells, not 2 cells apart, and a car 3 cells away
    // touches a person.
    const Probes probes = {
        {"Near", R"(<condition type="unit_at_unit" unit_type="Soldier" unit2_type="Nurse"/>)", 1},
        {"NotItself", R"(<condition type="unit_at_unit" unit_type="Soldier" unit2_type="Soldier"/>)", 0},
        {"TwoCellsOff", R"(<condition type="unit_at_unit" unit_type="Soldier" unit2_side="evil"/>)", 0},
        {"Car", R"(<condition type="unit_at_unit" unit_type="Soldier" unit2_type="AnyVehicle"/>)", 1},
        {"Unswapped", R"(<condition type="unit_at_unit" unit_type="Soldier" unit2_type="Nurse">
                             <condition type="local_unit_side" unit_type="Soldier"/></condition>)",
         1},
        {"Swapped", R"(<condition type="unit_at_unit" unit_type="Soldier" unit2_type="Nurse" target="1">
                           <condition type="local_unit_side" unit_type="Nurse">
                               <condition type="target_unit_side" unit_type="Soldier"/></condition></condition>)",
         1},
        // The later triggers of the same event see the nurse as the unit that finished its walk.
        {"AfterTheSwap", R"(<condition type="unit_at_unit" unit_type="Nurse" unit2_type="Soldier"/>)", 1},
    };
    StartWith(probes);
    const int32_t soldier = Id(Place("Soldier", *good, {40, 60}));
    // The nurse is 1.41 cells away, under the 1 + 1 that two people reach. The thug is exactly 2
    // away, which is not enough, and the car is 3 away, under 1 + 2.41.
    Place("Nurse", *good, {41, 61});
    Place("Thug", *evil, {38, 60});
    Place("WatchCar", *good, {43, 60});
    g_scriptManager.OnUnitFinished(soldier);
    ExpectFired(probes);
}

// With attacker added to target the units are not exchanged: the soldier stays local and the thug
// becomes the target.
TEST_P(ProximityConditions, UnitAtUnitAsAttackerMakesTheFoundUnitTheTarget) {
    const Probes probes = {
        {"Attacker", R"(<condition type="unit_at_unit" unit_type="Soldier" unit2_type="Thug" target="1"
                            attacker="1"><condition type="local_unit_side" unit_type="Soldier">
                                <condition type="target_unit_side" unit_type="Thug"/></condition></condition>)",
         1},
    };
    StartWith(probes);
    const int32_t soldier = Id(Place("Soldier", *good, {40, 60}));
    Place("Thug", *evil, {40, 61});
    g_scriptManager.OnUnitFinished(soldier);
    g_scriptManager.OnUnitFinished(-1);
    ExpectFired(probes);
    EXPECT_EQ(Reports(Report("svrScriptConditionUnitAtUnit", 72)), 1u);
}

SC_CONDITION_FORMS(ProximityConditions);

} // namespace
} // namespace Tests
