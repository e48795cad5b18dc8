/*
 * Checks what a loaded map tells about its named rectangles, and whether its running state
 * survives a save and a load. The first two tests only query the fixture's `map` by index, name
 * and type. The last two rest on `Serialize` working both ways: on a fresh `MemoryStream` it
 * writes, and after `Rewind` it reads into the map it is called on. What is read has to fit the
 * map that reads it, or the call throws.
 */
#include "MapFixture.h"

#include "Engine/World/wkMapLoader.h"

#include <cstring>

namespace Tests {
namespace {

TEST_F(MapTest, ObjectsAreNamedRectanglesWithOrderedProperties) {
    ASSERT_EQ(map->GetObjectCount(), 5u);
    EXPECT_EQ(map->FindArea("GoodStart"), 0);
    EXPECT_EQ(map->FindArea("Plaza"), 2);
    EXPECT_EQ(map->FindArea("plaza"), -1);

    UnitCell a, b;
    std::string name;
    ASSERT_TRUE(map->GetObjectArea(0, a, b, &name));
    EXPECT_EQ(a, (UnitCell{16, 56}));
    EXPECT_EQ(b, (UnitCell{44, 72}));
    EXPECT_EQ(name, "GoodStart");
    ASSERT_TRUE(map->GetAreaRect(1, a, b));
    EXPECT_EQ(a, (UnitCell{104, 104}));
    EXPECT_FALSE(map->GetAreaRect(-1, a, b));
    EXPECT_FALSE(map->GetObjectArea(5, a, b));

    std::string value;
    std::vector<std::string> names;
    // There is no count to ask for, so the first false ends the loop. `name` still holds
    // "GoodStart" here and is overwritten by each property. The comparison below is of vectors, so
    // the order counts too.
    for (uint32_t i = 0; map->GetObjectProperty(0, i, name, value); ++i)
        names.push_back(name + "=" + value);
    EXPECT_EQ(names, (std::vector<std::string>{"playerside=good", "color=0x87CEEB", "Soldier=3",
                                               "Soldier_exact=30;64"}));
    EXPECT_FALSE(map->GetObjectProperty(2, 0, name, value)) << "the plaza has none";
}

TEST_F(MapTest, ObjectsAreWalkedByType) {
    int32_t type = -1;
    ASSERT_TRUE(map->GetObjectType(2, type));
    EXPECT_EQ(type, kMapObjectZone);
    EXPECT_FALSE(map->GetObjectType(5, type));

    std::vector<int32_t> walked;
    // The search includes its start index, hence `i + 1`: with `i` it would give the same object
    // for ever.
    for (int32_t i = map->FindNextObject(kMapObjectZone, 0); i >= 0;
         i = map->FindNextObject(kMapObjectZone, i + 1))
        walked.push_back(i);
    EXPECT_EQ(walked, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(map->FindNextObject(1, 0), -1);
    EXPECT_EQ(map->FindNextObject(kMapObjectZone, -4), 0);
}

TEST_F(MapTest, TheSavedMapStateReadsBackEqual) {
    // Every part of the state is moved off its fresh value, so that a part lost in the save shows
    // up below. At 130 s "daytime" is past its first 120 s and holds 1, and the crossing and the
    // start nodes have each used up one turn.
    for (int i = 0; i < 3; ++i)
        map->NewUnitId();
    map->Update(130.0f);
    uint32_t drive = 0;
    ASSERT_TRUE(map->FindRoadNetwork("drive", drive));
    const int32_t crossing = map->FindNearestNode(drive, 30, 34);
    int32_t first = -1;
    ASSERT_TRUE(map->GetNextNode(crossing, first));
    int32_t node = -1;
    ASSERT_TRUE(map->FindStartNode(drive, 0, node, {0, 0}));

    MemoryStream stream;
    map->Serialize(stream);
    stream.Rewind();
    wkOwned<wkIMap> loaded = LoadMap(files, "test.xml");
    ASSERT_TRUE(loaded);
    loaded->Serialize(stream);

    // Both maps go on alike.
    EXPECT_EQ(loaded->NewUnitId(), map->NewUnitId());
    int32_t v1 = -1, v2 = -2;
    ASSERT_TRUE(loaded->GetEventValue("daytime", v1));
    ASSERT_TRUE(map->GetEventValue("daytime", v2));
    EXPECT_EQ(v1, 1);
    EXPECT_EQ(v1, v2);
    // The unequal starting values make the comparison fail if neither call writes a node.
    int32_t n1 = -1, n2 = -2;
    loaded->GetNextNode(crossing, n1);
    map->GetNextNode(crossing, n2);
    EXPECT_EQ(n1, n2);
    // The crossing has more than one way on, so the second turn must differ from the first. A map
    // that began its turns afresh would give `first` again.
    EXPECT_NE(n1, first);
    loaded->FindStartNode(drive, 0, n1, {0, 0});
    map->FindStartNode(drive, 0, n2, {0, 0});
    EXPECT_EQ(n1, n2);
    EXPECT_NE(n1, node);
}

TEST_F(MapTest, ASavedStateThatDoesNotFitTheMapIsRefused) {
    MemoryStream stream;
    map->Serialize(stream);

    MemoryStream otherMap = stream;
    const uint32_t nodes = 3; // the node count, after the id and the clock
    // The id fills bytes 0 to 3 and the clock bytes 4 to 11, which puts the count at 12.
    std::memcpy(otherMap.bytes.data() + 12, &nodes, sizeof nodes);
    otherMap.Rewind();
    EXPECT_THROW(map->Serialize(otherMap), wkStreamExceptionReport);
    EXPECT_NE(otherMap.GetErrorText().find("road nodes"), std::string::npos) << otherMap.GetErrorText();

    MemoryStream takenIds = stream;
    const uint32_t id = 4; // an id of a placed entity
    std::memcpy(takenIds.bytes.data(), &id, sizeof id);
    takenIds.Rewind();
    EXPECT_THROW(map->Serialize(takenIds), wkStreamExceptionReport);

    MemoryStream cut = stream;
    // Twenty bytes keep the id, the clock and the node count whole, so the data runs out only
    // after them.
    cut.bytes.resize(20);
    cut.Rewind();
    EXPECT_THROW(map->Serialize(cut), wkFileException_EOF);
}

} // namespace
} // namespace Tests
