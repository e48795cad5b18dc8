/*
 * Tests how a map numbers its units, files them by cell and sector, and answers who stands where.
 * A unit becomes known through `AddUnit`, moves with `MoveTo` and leaves with `RemoveUnit`;
 * queries hand back pointers to the very objects that were added. The occupancy queries also look
 * at a unit's own state, such as `onMap`, `airborne` and `isStatic`, which the tests change
 * directly. Ids and units belong to one map, so two maps can use the same numbers.
 */
#include "MapFixture.h"

#include "Engine/World/wkMapLoader.h"

namespace Tests {
namespace {

TEST_F(MapTest, UnitIdsFollowThePlacedEntitiesAndNeverRepeat) {
    const uint32_t first = map->NewUnitId();
    EXPECT_EQ(first, 19u) << "the test map places 18 entities";
    EXPECT_EQ(map->NewUnitId(), first + 1);

    // A unit that brings an id of its own (a script's, a saved game's) moves the counter past it.
    TestUnit saved(500, kOnStreet);
    // The counter jumps from 21 to 501, so ids handed out later cannot meet this one.
    EXPECT_TRUE(map->AddUnit(saved));
    EXPECT_EQ(map->NewUnitId(), 501u);
}

TEST_F(MapTest, ProgramEntityIdsNeverMeetAUnitIdOrNone) {
    const uint32_t first = map->NewEntityId();
    const uint32_t second = map->NewEntityId();
    EXPECT_NE(first, second);
    for (const uint32_t id : {first, second}) {
        // Unit ids stay within the positive signed range, so the upper half is free for these. The
        // highest value of all is left out too, since it reads as -1 when signed.
        EXPECT_GT(id, static_cast<uint32_t>(INT32_MAX)) << "above every unit id";
        EXPECT_NE(static_cast<int32_t>(id), -1);
    }
    EXPECT_EQ(map->NewUnitId(), 19u) << "the unit ids go on as before";
}

TEST_F(MapTest, AddUnitTakesTheSameUnitTwiceButNoOtherUnitWithItsId) {
    TestUnit& unit = Add(kOnStreet);
    EXPECT_TRUE(map->AddUnit(unit));
    std::vector<wkIMapUnit*> listed;
    map->GetSectorUnits(listed, 1, 1);
    // Adding the same object again succeeds but must not list it twice.
    EXPECT_EQ(std::count(listed.begin(), listed.end(), &unit), 1);

    TestUnit twin(unit.GetId(), {10, 10});
    EXPECT_FALSE(map->AddUnit(twin));
    TestUnit noId(0, {10, 10});
    EXPECT_FALSE(map->AddUnit(noId));
    // As a signed number this id is -1, which stands for no unit.
    TestUnit notYetNumbered(UINT32_MAX, {10, 10});
    EXPECT_FALSE(map->AddUnit(notYetNumbered));
    // Ids travel as signed 32-bit numbers; a larger one would let NewUnitId give -1.
    TestUnit tooLarge(0x80000000u, {10, 10});
    EXPECT_FALSE(map->AddUnit(tooLarge));
    TestUnit largest(INT32_MAX, {10, 10});
    EXPECT_TRUE(map->AddUnit(largest));
}

TEST_F(MapTest, AUnitFarOffTheMapIsFiledAndFoundThere) {
    TestUnit& lost = Add({-3000, 32000});
    EXPECT_EQ(map->IsAreaOccupied({0, 0}, {-3000, 32000}, false), &lost);
    std::vector<wkIMapUnit*> listed;
    // A sector is 64 cells wide, rounded down: -3000 / 64 gives -47 and 32000 / 64 gives 500.
    // Sectors off the grid list nothing, even though the unit is found by its cell.
    map->GetSectorUnits(listed, -47, 500);
    EXPECT_TRUE(listed.empty());
    lost.MoveTo(*map, kOnStreet);
    map->GetSectorUnits(listed, 1, 1);
    EXPECT_EQ(listed, std::vector<wkIMapUnit*>{&lost});
    map->RemoveUnit(lost);
    EXPECT_EQ(map->IsAreaOccupied({0, 0}, kOnStreet, false), nullptr);
}

TEST_F(MapTest, AnAreaIsOccupiedByTheGroundOrAirUnitsThatStandInIt) {
    TestUnit& tank = Add({70, 96}, {2, 1}); // covers 68..72 x 95..97
    TestUnit& plane = Add({80, 96});
    plane.airborne = true;

    EXPECT_EQ(map->IsAreaOccupied({0, 0}, {72, 97}, false), &tank);
    // This area covers 73..75 x 98..100 and misses the tank by one cell. The next one covers
    // 72..74 x 97..99 and shares the corner (72, 97) with it.
    EXPECT_EQ(map->IsAreaOccupied({1, 1}, {74, 99}, false), nullptr);
    EXPECT_EQ(map->IsAreaOccupied({1, 1}, {73, 98}, false), &tank);
    EXPECT_EQ(map->IsAreaOccupied({0, 0}, {70, 96}, true), nullptr) << "aircraft and ground units keep apart";
    EXPECT_EQ(map->IsAreaOccupied({0, 0}, {80, 96}, true), &plane);
    EXPECT_EQ(map->IsPlaceBlocked({0, 0}, {80, 96}, true), &plane);

    tank.onMap = false; // boarded a building
    EXPECT_EQ(map->IsAreaOccupied({0, 0}, {70, 96}, false), nullptr);
    TestUnit& scroll = Add({90, 96});
    scroll.isStatic = true;
    // Static units do not count as occupying an area, even while they are on the map.
    EXPECT_EQ(map->IsAreaOccupied({0, 0}, {90, 96}, false), nullptr);
}

TEST_F(MapTest, FindUnitAtAnswersWhoWouldStandInTheAskersWay) {
    TestUnit& walker = Add({60, 96}, {1, 1});
    TestUnit& other = Add({64, 96});
    // The asker's own footprint is used: at (62, 96) it covers 61..63 and just misses the unit at
    // 64, while at (63, 96) it reaches it.
    EXPECT_EQ(map->FindUnitAt(walker, {62, 96}), nullptr);
    EXPECT_EQ(map->FindUnitAt(walker, {63, 96}), &other);
    EXPECT_EQ(map->FindUnitAt(walker, {60, 96}), nullptr) << "never the asker itself";
}

TEST_F(MapTest, UnitsNearReachOneCellBeyondTheAskerNearestFirst) {
    TestUnit& asker = Add({60, 96});
    TestUnit& far = Add({62, 97});
    TestUnit& near = Add({61, 96});
    TestUnit& corner = Add({59, 95});
    Add({63, 96}); // two cells away: out of reach
    std::vector<wkIMapUnit*> found;
    // `near` is one cell away and `corner` one cell diagonally, so they come in that order; `far`
    // is two columns away.
    map->GetUnitsNear(asker, asker.cell, found);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], &near);
    EXPECT_EQ(found[1], &corner);

    // Asked ahead of the asker, the search looks there; at most `max` units.
    Add({61, 95});
    // Around (61, 96) `near` stands on the spot itself, (61, 95) is one cell away and `far` is a
    // diagonal away, so a limit of 2 leaves `far` out.
    map->GetUnitsNear(asker, {61, 96}, found, 2);
    EXPECT_EQ(found, (std::vector<wkIMapUnit*>{&near, found[1]}));
    EXPECT_NE(found[1], &far) << "(61, 95) is nearer";
    map->GetUnitsNear(asker, {62, 96}, found);
    // The four are at (61, 96), (62, 97), (63, 96) and (61, 95). The call replaces what `found`
    // held before.
    EXPECT_EQ(found.size(), 4u);
}

TEST_F(MapTest, SectorUnitsIncludeBuildingsInIdOrderAndAreACopy) {
    TestUnit& late = Add({100, 70});
    TestUnit building(5, {100, 75}); // the church's unit keeps its entity's id
    building.isStatic = true;
    ASSERT_TRUE(map->AddUnit(building));
    TestUnit& inside = Add({101, 70});
    inside.onMap = false;

    std::vector<wkIMapUnit*> listed;
    map->GetSectorUnits(listed, 1, 1);
    // The building was added after `late` but has the lower id, so it comes first. `inside` is
    // listed although it is off the map, unlike in the occupancy queries.
    EXPECT_EQ(listed, (std::vector<wkIMapUnit*>{&building, &late, &inside}));

    // Walking the copy while its units move away and new ones arrive.
    for (wkIMapUnit* unit : listed) {
        // Each move takes a unit out of sector (1, 1) during the walk, which would upset the loop
        // if `listed` were the sector's own list.
        static_cast<TestUnit*>(unit)->MoveTo(*map, {10, 10});
        Add({102, 70});
    }
    EXPECT_EQ(listed.size(), 3u);
    map->GetSectorUnits(listed, 0, 0);
    // The three moved units are now here, and the old three entries are gone from the vector.
    EXPECT_EQ(listed.size(), 3u);
    map->GetSectorUnits(listed, 3, 0);
    EXPECT_TRUE(listed.empty()) << "sector (3, 0) lies off the 3 x 3 grid";
}

} // namespace
} // namespace Tests

namespace Tests {
namespace {

TEST_F(MapTest, TwoMapsKeepTheirOwnUnitsAndIds) {
    // The server's map and the program's live side by side.
    wkOwned<wkIMap> other = LoadMap(files, "test.xml");
    ASSERT_TRUE(other);
    TestUnit& here = Add(kOnStreet);
    EXPECT_EQ(other->NewUnitId(), here.GetId()) << "each map counts on its own";
    EXPECT_EQ(other->IsAreaOccupied({0, 0}, kOnStreet, false), nullptr);
    // The same id is fine in another map, and removing `here` from its own map must leave this
    // unit in place.
    TestUnit there(here.GetId(), kOnStreet);
    EXPECT_TRUE(other->AddUnit(there));
    map->RemoveUnit(here);
    EXPECT_EQ(other->IsAreaOccupied({0, 0}, kOnStreet, false), &there);
}

TEST_F(MapTest, OperationsBearCellsFarOffTheMap) {
    TestUnit& unit = Add(kOnStreet, {2, 2});
    // The first two are the limits of a 16-bit cell, where adding a footprint no longer fits in 16
    // bits; the other two lie one cell off the west and east edges.
    const UnitCell far[] = {{-32768, -32768}, {32767, 32767}, {-1, 191}, {192, 0}};
    std::vector<wkIMapUnit*> found;
    for (const UnitCell cell : far) {
        // Beside the two near cells this area spans every column of the map, but it is a single
        // row high, at y = 191 or y = 0, and so misses the unit.
        EXPECT_EQ(map->IsAreaOccupied({32767, 0}, cell, false), nullptr);
        EXPECT_EQ(map->FindUnitAt(unit, cell), nullptr);
        map->GetUnitsNear(unit, cell, found);
        EXPECT_TRUE(found.empty());
        // Just off the edge the path ends beside the goal, on the map; far off there is none.
        EXPECT_EQ(map->PlanPath(unit, cell), std::abs(cell.x) < 1000) << cell.x << ", " << cell.y;
        EXPECT_GE(map->FindNearestNode(0, cell.x, cell.y), 0);
    }
    // These arguments are full 32-bit numbers: taking even 1 from INT32_MIN overflows, so the
    // distance needs a wider type.
    EXPECT_GE(map->FindNearestNode(0, INT32_MIN, INT32_MAX), 0);
}

} // namespace
} // namespace Tests
