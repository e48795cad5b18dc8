/*
 * Tests the searches for units through a filter and the planning of paths. A filter answers false
 * for a unit that fits. `PlanPath` keeps its result in the map, where `GetPlannedPath` gives it as
 * direction codes until the next plan replaces it, so each path has to be looked at before another
 * is planned. `Walk` replays those codes from the unit's cell, checks the ground on the way and
 * returns the end.
 */
#include "MapFixture.h"

#include <cmath>

namespace Tests {
namespace {

// Direction codes 0 to 7, clockwise from north.
constexpr int kStep[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

// Walks the planned path from the unit's cell and checks every step on the way; gives the end.
UnitCell Walk(const wkIMap& map, UnitCell from) {
    UnitCell at = from;
    for (const uint8_t direction : map.GetPlannedPath()) {
        EXPECT_LT(direction, 8);
        const int dx = kStep[direction][0];
        const int dy = kStep[direction][1];
        EXPECT_FALSE(map.IsCellBlocked(at.x + dx, at.y + dy));
        // A diagonal step needs both cells beside it free as well: code 3 from (10, 10) to (11,
        // 11) also checks (11, 10) and (10, 11).
        if (dx != 0 && dy != 0) {
            EXPECT_FALSE(map.IsCellBlocked(at.x + dx, at.y)) << "cut a corner at " << at.x << ", " << at.y;
            EXPECT_FALSE(map.IsCellBlocked(at.x, at.y + dy)) << "cut a corner at " << at.x << ", " << at.y;
        }
        // The sums are ints, and a braced UnitCell refuses the narrowing without a cast.
        at = {static_cast<int16_t>(at.x + dx), static_cast<int16_t>(at.y + dy)};
    }
    return at;
}

// True for the eight cells around `b`, but not for `b` itself.
bool Beside(UnitCell a, UnitCell b) {
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1 && !(a == b);
}

TEST_F(MapTest, FindNearUnitTakesTheNearestFitNeverTheAsker) {
    TestUnit& asker = Add({60, 96});
    TestUnit& near = Add({61, 96});
    TestUnit& fit = Add({63, 96});
    Add({62, 96});
    std::vector<float> distances;
    // Fits (answers false) only for `fit`.
    const wkUnitFilter onlyFit = [&](wkIMapUnit& from, wkIMapUnit& candidate, float distance) {
        EXPECT_EQ(&from, &asker);
        distances.push_back(distance);
        return &candidate != &fit;
    };
    EXPECT_EQ(map->FindNearUnit(asker, onlyFit), &fit);
    // One cell counts as 10 world units, so the units at x = 61, 62 and 63 are offered at 10, 20
    // and 30.
    EXPECT_EQ(distances, (std::vector<float>{10.0f, 20.0f, 30.0f})) << "world units, nearest first";

    const wkUnitFilter all = [](wkIMapUnit&, wkIMapUnit&, float) { return false; };
    EXPECT_EQ(map->FindNearUnit(asker, all), &near);
    const wkUnitFilter none = [](wkIMapUnit&, wkIMapUnit&, float) { return true; };
    EXPECT_EQ(map->FindNearUnit(asker, none), nullptr);
    // The asker at x = 60 and the unit at x = 62 are both one cell from `near`; the asker was
    // added earlier.
    EXPECT_EQ(map->FindNearUnit(near, all), &asker) << "ties are broken by id";
}

TEST_F(MapTest, FindTargetCellGivesTheNearestFitWithinTheRadius) {
    TestUnit& asker = Add({60, 96});
    TestUnit& enemy = Add({63, 100});
    const wkUnitFilter enemies = [&](wkIMapUnit&, wkIMapUnit& candidate, float) {
        return &candidate != &enemy;
    };
    UnitCell cell{-1, -1};
    // The enemy is 3 cells across and 4 down, which is 5 cells or 50 world units. The radius
    // includes its own edge, so 50.0 finds it and 49.9 does not.
    EXPECT_TRUE(map->FindTargetCell(asker, enemies, 50.0f, cell));
    EXPECT_EQ(cell, (UnitCell{63, 100}));
    cell = {-1, -1};
    EXPECT_FALSE(map->FindTargetCell(asker, enemies, 49.9f, cell));
    EXPECT_EQ(cell, (UnitCell{-1, -1}));
}

TEST_F(MapTest, APathGoesAroundABuildingWithoutCuttingCorners) {
    TestUnit& walker = Add({40, 48}); // west of the counting house
    ASSERT_TRUE(map->PlanPath(walker, {60, 48}));
    EXPECT_EQ(Walk(*map, walker.cell), (UnitCell{60, 48}));
    // A step covers at most one column, so no path from x = 40 to x = 60 can have fewer than 20
    // steps.
    EXPECT_GT(map->GetPlannedPath().size(), 20u) << "straight through would be 20 steps";
}

TEST_F(MapTest, APathToAnOccupiedGoalOrABuildingEndsBesideIt) {
    TestUnit& walker = Add({70, 80});
    TestUnit& target = Add({70, 96});
    ASSERT_TRUE(map->PlanPathToUnit(walker, target));
    EXPECT_TRUE(Beside(Walk(*map, walker.cell), target.cell));

    const UnitCell houseCell = {47, 46};
    ASSERT_TRUE(map->PlanPath(walker, houseCell));
    const UnitCell end = Walk(*map, walker.cell);
    EXPECT_FALSE(map->IsCellBlocked(end.x, end.y));
    // These lines run just outside the walls, around a block of 42..51 x 42..49. Any cell next to
    // it will do as the end.
    EXPECT_TRUE(end.x == 41 || end.x == 52 || end.y == 41 || end.y == 50) << end.x << ", " << end.y;
}

TEST_F(MapTest, GroundUnitsGoAroundStandingUnitsAndAircraftOverThem) {
    // A line of units across the pavement and street south of the counting house, with a gap only far away.
    for (int16_t x = 38; x <= 90; ++x)
        Add({x, 60});
    TestUnit& walker = Add({50, 58});
    ASSERT_TRUE(map->PlanPath(walker, {50, 62}));
    EXPECT_GT(map->GetPlannedPath().size(), 4u);
    walker.airborne = true;
    // The unit keeps its cell; the call reports it again after its change to the air, before the
    // next plan.
    map->UnitMoved(walker, walker.cell);
    ASSERT_TRUE(map->PlanPath(walker, {50, 62}));
    // From y = 58 to y = 62 takes at least 4 steps, and exactly 4 means straight through the line
    // of units.
    EXPECT_EQ(map->GetPlannedPath().size(), 4u);

    // Asked through units, the ground unit goes straight as well.
    walker.airborne = false;
    map->UnitMoved(walker, walker.cell);
    ASSERT_TRUE(map->PlanPath(walker, {50, 62}, kPathIgnoreUnits));
    EXPECT_EQ(map->GetPlannedPath().size(), 4u);
}

TEST_F(MapTest, AUnitInsideABuildingStandsInNobodysWay) {
    TestUnit& blocker = Add({70, 96});
    TestUnit& walker = Add({66, 96});
    // Hemmed in by the blocker's friends on every other side of the goal.
    for (const UnitCell cell : {UnitCell{69, 95}, UnitCell{69, 96}, UnitCell{69, 97}})
        Add(cell);
    ASSERT_TRUE(map->PlanPath(walker, {70, 96}));
    EXPECT_NE(Walk(*map, walker.cell), (UnitCell{70, 96}));
    blocker.onMap = false; // went in without telling the map
    // No `UnitMoved` came before this, so planning has to heed the unit's own `onMap` and not just
    // what was reported.
    ASSERT_TRUE(map->PlanPath(walker, {70, 96}));
    EXPECT_EQ(Walk(*map, walker.cell), (UnitCell{70, 96}));
}

TEST_F(MapTest, AWalledInGoalGivesNoPath) {
    TestUnit& walker = Add({110, 20});
    EXPECT_FALSE(map->PlanPath(walker, {135, 11})) << "the yard's walls close it all round";
    EXPECT_TRUE(map->GetPlannedPath().empty());
    // The same walker reaches a cell outside the yard, so it was the walls that stopped it and not
    // its own position.
    EXPECT_TRUE(map->PlanPath(walker, {135, 20}));
}

TEST_F(MapTest, NoPathForAUnitOffTheMapOrForAnEmptyEffort) {
    TestUnit& lost = Add({-5, 10});
    EXPECT_FALSE(map->PlanPath(lost, kOnStreet));
    EXPECT_TRUE(map->GetPlannedPath().empty());
    TestUnit& walker = Add({10, 96});
    EXPECT_FALSE(map->PlanPath(walker, {180, 180}, 0, 1)) << "one turn point is not enough";
    // With the default effort the same goal is reached, which shows that the limit alone made the
    // call above fail.
    EXPECT_TRUE(map->PlanPath(walker, {180, 180}));
}

} // namespace
} // namespace Tests
