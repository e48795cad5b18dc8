/*
 * Asks the test map for its road networks, start nodes, spawn entries and timed events. The
 * fixture looks up the `drive` and `walk` networks once, and the tests go from cells to node
 * numbers and back to check the answers. `GetNextNode` and `FindStartNode` step a turn kept in the
 * map, so the number and order of calls decide what they give. Event values depend on the time
 * passed to `Update` so far.
 */
#include "MapFixture.h"

#include <cmath>

namespace Tests {
namespace {

class MapRoads : public MapTest {
protected:
    // The base goes first because both lookups need `map`. A failed ASSERT in SetUp keeps the test
    // body from running, so no test works with an unset network.
    void SetUp() override {
        MapTest::SetUp();
        ASSERT_TRUE(map->FindRoadNetwork("drive", drive));
        ASSERT_TRUE(map->FindRoadNetwork("walk", walk));
    }
    // The nearest node may lie anywhere, so the cell is compared to prove that a node stands
    // exactly there. It is an EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    int32_t NodeAt(uint32_t network, UnitCell cell) {
        const int32_t node = map->FindNearestNode(network, cell.x, cell.y);
        EXPECT_EQ(map->GetNodeCell(node), cell);
        return node;
    }

    uint32_t drive = 0;
    uint32_t walk = 0;
};

TEST_F(MapRoads, NetworksAreFoundByName) {
    EXPECT_NE(drive, walk);
    // 99 is a marker: a failed lookup must leave the output as it was.
    uint32_t network = 99;
    EXPECT_FALSE(map->FindRoadNetwork("Drive", network));
    EXPECT_EQ(network, 99u);
    EXPECT_EQ(map->FindNearestNode(7, 10, 10), -1);
}

TEST_F(MapRoads, AtACrossingTheNextNodeTakesEachBranchInTurn) {
    // Where the eastbound lane of the avenue at y = 32 meets the southbound lane of the one at x = 32.
    const int32_t crossing = NodeAt(drive, {30, 34});
    const int32_t east = map->GetNodeNeighbour(crossing, 0);
    const int32_t south = map->GetNodeNeighbour(crossing, 1);
    EXPECT_EQ(map->GetNodeNeighbour(crossing, 2), -1);
    EXPECT_EQ(map->GetNodeCell(east).y, 34);
    EXPECT_GT(map->GetNodeCell(east).x, 30);
    EXPECT_EQ(map->GetNodeCell(south).x, 30);
    EXPECT_GT(map->GetNodeCell(south).y, 34);

    int32_t next = -1;
    std::vector<int32_t> taken;
    // Three calls at two branches show the turn coming round: east, south, east.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(map->GetNextNode(crossing, next));
        taken.push_back(next);
    }
    EXPECT_EQ(taken, (std::vector<int32_t>{east, south, east}));
}

TEST_F(MapRoads, ALineTurnsBackAtTheMapsEdge) {
    // The eastbound lane ends at the east edge and goes on as the westbound one.
    int32_t node = NodeAt(drive, {2, 34});
    // Each round moves to a neighbour further east in the same lane and stops when there is none,
    // leaving `node` at the lane's last node. As x grows with every move, the loop must end.
    for (int32_t east = node; east >= 0;) {
        node = east;
        east = -1;
        for (uint32_t i = 0; map->GetNodeNeighbour(node, i) >= 0; ++i) {
            const int32_t next = map->GetNodeNeighbour(node, i);
            if (map->GetNodeCell(next).y == 34 && map->GetNodeCell(next).x > map->GetNodeCell(node).x)
                east = next;
        }
    }
    EXPECT_EQ(map->GetNodeCell(node), (UnitCell{189, 34}));
    EXPECT_EQ(map->GetNodeCell(map->GetNodeNeighbour(node, 0)), (UnitCell{189, 30}));
    EXPECT_EQ(map->GetNodeNeighbour(node, 1), -1);
}

TEST_F(MapRoads, UnknownNodesAnswerNone) {
    int32_t next = 5;
    for (const int32_t node : {-1, 100000}) {
        EXPECT_EQ(map->GetNodeCell(node), (UnitCell{-1, -1}));
        EXPECT_FALSE(map->GetNextNode(node, next));
        EXPECT_EQ(map->GetNodeNeighbour(node, 0), -1);
    }
    EXPECT_EQ(next, 5);
}

TEST_F(MapRoads, StartNodesAreTakenInTurnByValueAndWhereThereIsRoom) {
    int32_t node = -1;
    std::vector<UnitCell> cells;
    // Two start nodes carry the value 0, so the third call is back at the first and the turn then
    // stands at the second.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(map->FindStartNode(walk, 0, node, {1, 1}));
        cells.push_back(map->GetNodeCell(node));
    }
    EXPECT_EQ(cells, (std::vector<UnitCell>{{27, 2}, {165, 189}, {27, 2}}));

    // A footprint of (1, 1) around (165, 189) covers 164..166 x 188..190, so this unit stands in
    // its corner. Both calls below must pass over that start and give the other one.
    Add({166, 190}); // within a footprint of (1, 1) of the second start
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(map->FindStartNode(walk, 0, node, {1, 1}));
        EXPECT_EQ(map->GetNodeCell(node), (UnitCell{27, 2}));
    }
    ASSERT_TRUE(map->FindStartNode(walk, 1, node, {0, 0}));
    EXPECT_EQ(map->GetNodeCell(node), (UnitCell{91, 101}));
    EXPECT_FALSE(map->FindStartNode(walk, 7, node, {0, 0}));
    EXPECT_FALSE(map->FindStartNode(99, 0, node, {0, 0}));
}

TEST_F(MapRoads, ADirectionalNodeLiesInThatDirection) {
    const UnitCell from = {60, 96};
    for (uint32_t direction = 0; direction < 8; ++direction) {
        int32_t node = -1;
        ASSERT_TRUE(map->FindDirectionalNode(drive, from, direction, node)) << direction;
        const UnitCell to = map->GetNodeCell(node);
        // Eighths of a turn from south (+y) toward east (+x).
        const double angle = std::atan2(to.x - from.x, to.y - from.y);
        const double turn = angle < 0 ? angle + 2 * M_PI : angle;
        // atan2 gets x before y, so 0 points south and the angle grows toward east. An offset of
        // (10, 5) gives 1.107, times 4 / pi is 1.41, cut to direction 1; (-10, 1) gives -1.471,
        // turned to 4.812, which is direction 6. These codes differ from the steps of a planned
        // path, which count from north.
        EXPECT_EQ(static_cast<uint32_t>(turn * 4 / M_PI), direction) << to.x << ", " << to.y;
    }
}

TEST_F(MapRoads, SpawnEntriesAndEventsComeFromThePlan) {
    std::string name, network, selector;
    int32_t value = -1;
    uint32_t maxCount = 0;
    ASSERT_TRUE(map->GetSpawnEntry(0, name, network, selector, value, maxCount));
    EXPECT_EQ(name, "CivilianMan");
    EXPECT_EQ(network, "walk");
    EXPECT_EQ(selector, "daytime");
    EXPECT_EQ(maxCount, 12u);
    ASSERT_TRUE(map->GetSpawnEntry(1, name, network, selector, value, maxCount));
    EXPECT_EQ(selector, "");
    ASSERT_TRUE(map->GetSpawnEntry(2, name, network, selector, value, maxCount));
    EXPECT_EQ(network, "drive");
    EXPECT_FALSE(map->GetSpawnEntry(5, name, network, selector, value, maxCount));

    // "daytime" holds 0 for 120 s, then 1 for 60 s, and round again.
    const auto daytime = [&] {
        int32_t v = -1;
        EXPECT_TRUE(map->GetEventValue("daytime", v));
        return v;
    };
    EXPECT_EQ(daytime(), 0);
    // The clock stands at 119.5 s here, just short of the change, and at 120.5 s after the next
    // update.
    map->Update(119.5f);
    EXPECT_EQ(daytime(), 0);
    map->Update(1.0f);
    EXPECT_EQ(daytime(), 1);
    // Neither a NaN nor a negative step may touch the clock. It stays at 120.5 s, so the 60 s
    // below bring it to 180.5 s, half a second into the next round.
    map->Update(std::nanf(""));
    map->Update(-500.0f);
    EXPECT_EQ(daytime(), 1);
    map->Update(60.0f);
    EXPECT_EQ(daytime(), 0);
    EXPECT_FALSE(map->GetEventValue("night", value));
}

} // namespace
} // namespace Tests
