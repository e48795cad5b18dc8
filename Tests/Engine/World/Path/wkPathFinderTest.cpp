#include "Engine/World/Path/wkPathFinder.h"

#include "PathReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

namespace {

constexpr wkPathFootprint kPoint{0, 0};

struct Plan {
    bool found;
    wkPathCell end;
    std::optional<double> length; // nothing when the codes do not walk
};

Plan PlanOn(const wkPathGrid& grid, wkPathFinder& finder, const wkPathRequest& request) {
    Plan plan{finder.Plan(request), finder.GetEnd(), std::nullopt};
    wkPathCell walked;
    plan.length = WalkCodes(grid, request.layer, request.footprint, request.start, finder.GetPath(), walked);
    if (walked != finder.GetEnd())
        plan.length.reset();
    return plan;
}

// Every search between random pairs of cells agrees with Dijkstra: found exactly when reachable, as
// short, and walkable step by step.
void ExpectShortestEverywhere(const wkPathGrid& grid, wkPathFootprint footprint, uint32_t seed,
                              int32_t searches) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> pickX(0, grid.GetWidth() - 1), pickY(0, grid.GetHeight() - 1);
    wkPathFinder finder(grid);
    const auto pickFitting = [&] {
        for (;;) {
            const wkPathCell c{pickX(random), pickY(random)};
            if (Fits(grid, wkPathLayer::Ground, footprint, c))
                return c;
        }
    };
    for (int32_t i = 0; i < searches; ++i) {
        // Now and then the unit starts where it does not fit, as one that a wall went up around.
        const wkPathCell start = i % 4 == 3 ? wkPathCell{pickX(random), pickY(random)} : pickFitting();
        const std::vector<double> distance = ReferenceDistances(grid, wkPathLayer::Ground, footprint, start);
        for (int32_t j = 0; j < 8; ++j) {
            const wkPathCell goal = pickFitting();
            const double expected = distance[static_cast<size_t>(goal.y) * grid.GetWidth() + goal.x];
            const Plan plan = PlanOn(grid, finder, {start, goal, footprint, wkPathLayer::Ground, {}});
            ASSERT_EQ(plan.found, expected >= 0)
                << "from " << start.x << "," << start.y << " to " << goal.x << "," << goal.y;
            if (!plan.found)
                continue;
            ASSERT_TRUE(plan.length.has_value());
            ASSERT_EQ(plan.end, goal);
            ASSERT_NEAR(*plan.length, expected, 1e-9)
                << "from " << start.x << "," << start.y << " to " << goal.x << "," << goal.y;
        }
    }
}

struct GridCase {
    const char* name;
    std::function<wkPathGrid(std::mt19937&)> make;
    wkPathFootprint footprint;
};

TEST(PathFinder, FindsTheShortestPathOnEveryKindOfGrid) {
    const GridCase cases[] = {
        {"open field", [](std::mt19937& r) { return RandomGrid(70, 45, 0.0, r); }, kPoint},
        {"sparse", [](std::mt19937& r) { return RandomGrid(150, 90, 0.15, r); }, kPoint},
        {"dense", [](std::mt19937& r) { return RandomGrid(129, 67, 0.35, r); }, kPoint},
        {"one row", [](std::mt19937& r) { return RandomGrid(300, 1, 0.05, r); }, kPoint},
        {"one column", [](std::mt19937& r) { return RandomGrid(1, 300, 0.05, r); }, kPoint},
        {"maze", [](std::mt19937& r) { return MazeGrid(121, 81, r); }, kPoint},
        {"rooms", [](std::mt19937& r) { return RoomsGrid(160, 100, 16, r); }, kPoint},
        {"sparse, wide unit", [](std::mt19937& r) { return RandomGrid(140, 80, 0.04, r); }, {1, 1}},
        {"rooms, oblong unit", [](std::mt19937& r) { return RoomsGrid(130, 130, 13, r); }, {1, 0}},
    };
    uint32_t seed = 1;
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(seed++);
        ExpectShortestEverywhere(c.make(random), c.footprint, seed, 12);
    }
}

// Units come and go and walls open and close between searches; every search still agrees with Dijkstra
// on the grid as it is then, for a point unit and a wide one sharing one finder.
TEST(PathFinder, FollowsTheGridAsItChanges) {
    std::mt19937 random(11);
    wkPathGrid grid = RoomsGrid(96, 64, 12, random);
    wkPathFinder finder(grid);
    std::uniform_int_distribution<int32_t> pickX(0, 95), pickY(0, 63), pickSize(0, 2);
    std::bernoulli_distribution coin(0.5);
    std::vector<wkPathArea> standing;
    for (int32_t round = 0; round < 60; ++round) {
        // Mostly a few changes, at times a flood of them that outruns the grid's record of changes.
        const int32_t changes = round % 20 == 19 ? 1500 : 1 + round % 4;
        for (int32_t i = 0; i < changes; ++i) {
            const wkPathCell at{pickX(random), pickY(random)};
            if (coin(random)) {
                grid.SetBlocked(at, !grid.IsBlocked(at));
            } else if (coin(random) || standing.empty()) {
                standing.push_back(wkPathArea::Around(at, {pickSize(random), pickSize(random)}));
                grid.Occupy(wkPathLayer::Ground, standing.back());
            } else {
                grid.Vacate(wkPathLayer::Ground, standing.front());
                standing.erase(standing.begin());
            }
        }
        for (const wkPathFootprint footprint : {kPoint, wkPathFootprint{1, 1}}) {
            const wkPathCell start{pickX(random), pickY(random)};
            if (!Fits(grid, wkPathLayer::Ground, footprint, start))
                continue;
            const std::vector<double> distance =
                ReferenceDistances(grid, wkPathLayer::Ground, footprint, start);
            for (int32_t j = 0; j < 6; ++j) {
                const wkPathCell goal{pickX(random), pickY(random)};
                if (!Fits(grid, wkPathLayer::Ground, footprint, goal))
                    continue;
                const double expected = distance[static_cast<size_t>(goal.y) * 96 + goal.x];
                const Plan plan = PlanOn(grid, finder, {start, goal, footprint, wkPathLayer::Ground, {}});
                ASSERT_EQ(plan.found, expected >= 0) << "round " << round;
                if (plan.found) {
                    ASSERT_NEAR(plan.length.value_or(-1), expected, 1e-9) << "round " << round;
                }
            }
        }
    }
}

TEST(PathFinder, WritesDirectionCodesAndNeverCutsACorner) {
    const wkPathGrid grid = GridFromText({
        "......",
        "..#...",
        "...#..",
        "......",
    });
    wkPathFinder finder(grid);
    ASSERT_TRUE(finder.Plan({{0, 0}, {5, 0}, kPoint, wkPathLayer::Ground, {}}));
    EXPECT_EQ(finder.GetPath(), (std::vector<uint8_t>{2, 2, 2, 2, 2}));
    ASSERT_TRUE(finder.Plan({{0, 3}, {0, 0}, kPoint, wkPathLayer::Ground, {}}));
    EXPECT_EQ(finder.GetPath(), (std::vector<uint8_t>{0, 0, 0}));

    // (2, 2) to (3, 1) is one diagonal between two blocked cells: not allowed, and every way around
    // meets the same kind of corner once more, so it takes six straight steps.
    const Plan squeeze = PlanOn(grid, finder, {{2, 2}, {3, 1}, kPoint, wkPathLayer::Ground, {}});
    ASSERT_TRUE(squeeze.found);
    EXPECT_NEAR(squeeze.length.value_or(-1), 6.0, 1e-9);

    ASSERT_TRUE(finder.Plan({{4, 3}, {4, 3}, kPoint, wkPathLayer::Ground, {}}));
    EXPECT_TRUE(finder.GetPath().empty());
}

TEST(PathFinder, AnUnfitGoalGivesAPathToTheNearestCellBesideIt) {
    wkPathGrid grid = GridFromText({
        "............",
        "....####....",
        "....####....",
        "....####....",
        "............",
        "............",
    });
    grid.Occupy(wkPathLayer::Ground, wkPathArea::Around({9, 5}, {1, 0}));
    wkPathFinder finder(grid);

    struct Case {
        const char* what;
        wkPathCell start;
        wkPathCell goal;
        wkPathCell end;
    };
    const Case cases[] = {
        {"inside a building, from the left", {0, 2}, {5, 2}, {3, 2}},
        {"inside a building, from below", {6, 5}, {6, 2}, {6, 4}},
        {"a standing unit", {11, 0}, {9, 5}, {10, 4}},
        {"off the map", {8, 0}, {1, -3}, {4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Plan plan = PlanOn(grid, finder, {c.start, c.goal, kPoint, wkPathLayer::Ground, {}});
        ASSERT_TRUE(plan.found);
        EXPECT_EQ(plan.end, c.end);
        EXPECT_TRUE(plan.length.has_value());
    }
    EXPECT_FALSE(finder.Plan({{0, 0}, {5000, -9000}, kPoint, wkPathLayer::Ground, {}}));
    EXPECT_FALSE(finder.Plan({{0, 0}, {INT32_MAX, INT32_MIN}, kPoint, wkPathLayer::Ground, {}}));
    EXPECT_FALSE(finder.Plan({{-1, 0}, {3, 3}, kPoint, wkPathLayer::Ground, {}}));
}

TEST(PathFinder, AWalledInGoalGivesNoPath) {
    wkPathGrid grid = GridFromText({
        "..........",
        "..#####...",
        "..#...#...",
        "..#...#...",
        "..#####...",
        "..........",
    });
    wkPathFinder finder(grid);
    EXPECT_FALSE(finder.Plan({{0, 0}, {4, 2}, kPoint, wkPathLayer::Ground, {}}));
    EXPECT_TRUE(finder.GetPath().empty());
    EXPECT_EQ(finder.GetExpanded(), 0u) << "known to be walled in without a search";
    // The wall's own cells are unfit goals; beside them lies the outside, which is reachable.
    EXPECT_TRUE(finder.Plan({{0, 0}, {2, 2}, kPoint, wkPathLayer::Ground, {}}));
    // From inside, the way out is shut just the same.
    EXPECT_FALSE(finder.Plan({{3, 3}, {9, 5}, kPoint, wkPathLayer::Ground, {}}));

    // Opening the wall is seen by the next search.
    grid.SetBlocked({6, 3}, false);
    const Plan plan = PlanOn(grid, finder, {{9, 3}, {4, 2}, kPoint, wkPathLayer::Ground, {}});
    ASSERT_TRUE(plan.found);
    ASSERT_TRUE(plan.length.has_value());
    EXPECT_NEAR(*plan.length, 4 + kDiagonal, 1e-9);
}

TEST(PathFinder, AGoalThatUnitsWallInFailsWithoutASearchFromTheSecondTryOn) {
    wkPathGrid grid(40, 30);
    wkPathFinder finder(grid);
    const wkPathRequest request{{2, 2}, {30, 20}, kPoint, wkPathLayer::Ground, {}};
    ASSERT_TRUE(finder.Plan(request));

    // Eight units stand around the goal: a cell that closes may split a region, which only a search
    // can tell at first.
    for (const wkPathStep& s : kPathSteps)
        grid.Occupy(wkPathLayer::Ground, wkPathArea::Around({30 + s.dx, 20 + s.dy}, kPoint));
    EXPECT_FALSE(finder.Plan(request));
    EXPECT_GT(finder.GetExpanded(), 0u);
    for (int32_t retry = 0; retry < 3; ++retry) {
        EXPECT_FALSE(finder.Plan(request));
        EXPECT_EQ(finder.GetExpanded(), 0u);
    }

    // One of them walks off: the pen opens, and that is known at once.
    grid.Vacate(wkPathLayer::Ground, wkPathArea::Around({31, 20}, kPoint));
    EXPECT_TRUE(finder.Plan(request));
}

TEST(PathFinder, OnceManyCellsHaveClosedAWalledInGoalFailsWithoutASearchAtOnce) {
    wkPathGrid grid(100, 100);
    wkPathFinder finder(grid);
    const wkPathRequest request{{2, 2}, {70, 60}, kPoint, wkPathLayer::Ground, {}};
    ASSERT_TRUE(finder.Plan(request));
    for (const wkPathStep& s : kPathSteps)
        grid.Occupy(wkPathLayer::Ground, wkPathArea::Around({70 + s.dx, 60 + s.dy}, kPoint));
    // A crowd comes to stand along the bottom rows, well away from either end.
    grid.Occupy(wkPathLayer::Ground, {0, 97, 99, 99});
    EXPECT_FALSE(finder.Plan(request));
    EXPECT_EQ(finder.GetExpanded(), 0u);
}

TEST(PathFinder, AnEffortBoundGivesUpOnLongSearches) {
    std::mt19937 random(7);
    const wkPathGrid maze = MazeGrid(41, 41, random);
    wkPathFinder finder(maze);
    wkPathRequest request{{1, 1}, {39, 39}, kPoint, wkPathLayer::Ground, {}};
    request.effort = 2;
    EXPECT_FALSE(finder.Plan(request));
    request.effort = 0;
    EXPECT_TRUE(finder.Plan(request));
    request.effort = 100000;
    EXPECT_TRUE(finder.Plan(request));
}

// Among ways of equal length the search keeps taking the same one, and an effort bound gives up after
// the same cells: the players are told these paths, and a faster search must not pick others. The
// fingerprint covers searches over scattered obstacles and standing units, some bounded.
TEST(PathFinder, KeepsChoosingTheSameWayAmongEquallyShortOnes) {
    std::mt19937 random(20261229);
    wkPathGrid grid = RandomGrid(160, 96, 0.08, random);
    std::uniform_int_distribution<int32_t> pickX(0, grid.GetWidth() - 1), pickY(0, grid.GetHeight() - 1);
    for (int32_t i = 0; i < 600; ++i) {
        const wkPathCell at{pickX(random), pickY(random)};
        grid.Occupy(wkPathLayer::Ground, wkPathArea::Around(at, kPoint));
    }
    wkPathFinder finder(grid);
    uint64_t fingerprint = 0xcbf29ce484222325;
    const auto take = [&](uint64_t value) { fingerprint = (fingerprint ^ value) * 0x100000001b3; };
    for (int32_t i = 0; i < 200; ++i) {
        wkPathRequest request{
            {pickX(random), pickY(random)}, {pickX(random), pickY(random)}, kPoint, wkPathLayer::Ground, {}};
        request.effort = i % 3 == 0 ? 40 : 0;
        take(finder.Plan(request) ? 1 : 2);
        take(finder.GetExpanded());
        for (const uint8_t code : finder.GetPath())
            take(code);
    }
    EXPECT_EQ(fingerprint, 7388229832343920610u);
}

TEST(PathFinder, StandingUnitsBlockOnlyTheirOwnLayer) {
    wkPathGrid grid = GridFromText({
        ".....#....",
        ".....#....",
        "..........",
        ".....#....",
        ".....#....",
    });
    // A ground unit stands in the only gap of the wall.
    const wkPathArea guard = wkPathArea::Around({5, 2}, kPoint);
    grid.Occupy(wkPathLayer::Ground, guard);
    wkPathFinder finder(grid);
    EXPECT_FALSE(finder.Plan({{0, 2}, {9, 2}, kPoint, wkPathLayer::Ground, {}}));
    EXPECT_TRUE(finder.Plan({{0, 2}, {9, 2}, kPoint, wkPathLayer::Ground, {}, true})) << "ignoring units";
    const Plan flight = PlanOn(grid, finder, {{0, 2}, {9, 2}, kPoint, wkPathLayer::Air, {}});
    ASSERT_TRUE(flight.found);
    EXPECT_NEAR(flight.length.value_or(-1), 9.0, 1e-9);

    // An aircraft in the gap blocks the air, and the wall stops aircraft like anyone else.
    grid.Occupy(wkPathLayer::Air, guard);
    EXPECT_FALSE(finder.Plan({{0, 2}, {9, 2}, kPoint, wkPathLayer::Air, {}}));
    grid.Vacate(wkPathLayer::Ground, guard);
    EXPECT_TRUE(finder.Plan({{0, 2}, {9, 2}, kPoint, wkPathLayer::Ground, {}}));
}

TEST(PathFinder, TheSearcherDoesNotStandInItsOwnWay) {
    wkPathGrid grid(12, 7);
    const wkPathFootprint body{1, 1};
    const wkPathArea own = wkPathArea::Around({3, 3}, body);
    grid.Occupy(wkPathLayer::Ground, own);
    // Another unit shares one of its cells; that cell stays held.
    grid.Occupy(wkPathLayer::Ground, wkPathArea::Around({5, 3}, kPoint));
    wkPathFinder finder(grid);

    const Plan blind = PlanOn(grid, finder, {{3, 3}, {9, 3}, body, wkPathLayer::Ground, {}});
    EXPECT_FALSE(blind.found) << "its own body walls it in when the search is not told";

    grid.Vacate(wkPathLayer::Ground, own);
    const std::vector<double> expected = ReferenceDistances(grid, wkPathLayer::Ground, body, {3, 3});
    grid.Occupy(wkPathLayer::Ground, own);
    ASSERT_TRUE(finder.Plan({{3, 3}, {9, 3}, body, wkPathLayer::Ground, own}));
    EXPECT_EQ(finder.GetEnd(), (wkPathCell{9, 3}));
    grid.Vacate(wkPathLayer::Ground, own);
    wkPathCell walked;
    const std::optional<double> length =
        WalkCodes(grid, wkPathLayer::Ground, body, {3, 3}, finder.GetPath(), walked);
    grid.Occupy(wkPathLayer::Ground, own);
    EXPECT_EQ(walked, (wkPathCell{9, 3}));
    EXPECT_NEAR(length.value_or(-1), expected[3 * 12 + 9], 1e-9);
    EXPECT_GT(length.value_or(-1), 6.0) << "it goes around the other unit";

    // The patch is gone after the search: without `own` the unit is walled in again.
    EXPECT_FALSE(finder.Plan({{3, 3}, {9, 3}, body, wkPathLayer::Ground, {}}));
}

TEST(PathFinder, AUnitInACorridorPlugsItForOthersButNotForItself) {
    wkPathGrid grid = GridFromText({
        "##########",
        "..........",
        "##########",
    });
    const wkPathArea own = wkPathArea::Around({5, 1}, kPoint);
    grid.Occupy(wkPathLayer::Ground, own);
    wkPathFinder finder(grid);
    EXPECT_FALSE(finder.Plan({{0, 1}, {9, 1}, kPoint, wkPathLayer::Ground, {}}));
    const Plan left = PlanOn(grid, finder, {{5, 1}, {0, 1}, kPoint, wkPathLayer::Ground, own});
    const Plan right = PlanOn(grid, finder, {{5, 1}, {9, 1}, kPoint, wkPathLayer::Ground, own});
    EXPECT_NEAR(left.length.value_or(-1), 5.0, 1e-9);
    EXPECT_NEAR(right.length.value_or(-1), 4.0, 1e-9);
}

} // namespace
