/*
 * Loads the test map and checks what it answers about cells, heights and entities, then loads
 * spoilt copies of its files and checks how the loader fails. The MapTest cases share a fixture
 * that supplies the loaded map. The MapFileFault cases take their own copy of the files, change it
 * in memory, and pass it to LoadMap while a LogCapture collects the records.
 */
#include "MapFixture.h"

#include "Engine/Api/wkIEntity.h"
#include "Engine/World/wkMapFormat.h"
#include "Engine/World/wkMapLoader.h"
#include "Tests/Support/LogCapture.h"

#include <cstring>

namespace Tests {
namespace {

TEST_F(MapTest, TheTestMapHoldsItsPlan) {
    EXPECT_EQ(map->GetSize().width, 192u);
    EXPECT_EQ(map->GetSize().height, 192u);
    EXPECT_EQ(map->GetScriptName(), "test.crs");

    // The counting house, first building of the plan, covers cells 42..51 x 42..49 and nothing beside them.
    EXPECT_TRUE(map->IsCellBlocked(42, 42));
    // The last covered cell is still blocked; the free cells checked next lie one step outside the
    // edges.
    EXPECT_TRUE(map->IsCellBlocked(51, 49));
    EXPECT_FALSE(map->IsCellBlocked(41, 42));
    EXPECT_FALSE(map->IsCellBlocked(52, 49));
    EXPECT_FALSE(map->IsCellBlocked(51, 50));
    EXPECT_FALSE(map->IsCellBlocked(kOnStreet.x, kOnStreet.y));
    EXPECT_TRUE(map->IsCellBlocked(120, 8)) << "the wall";

    // The kerb: the carriageway lies below the pavement, and heights between cells are interpolated.
    EXPECT_FLOAT_EQ(map->GetHeight(70, 95), 0.0f);
    // World coordinates run ten to a cell, so z = 915 lies midway between rows 91 and 92, and 0.1
    // is the mean of 0.2 and 0.
    EXPECT_FLOAT_EQ(map->GetHeight(70, 91), 0.2f);
    EXPECT_FLOAT_EQ(map->GetHeightAt(700.0f, 915.0f), 0.1f);
    EXPECT_FLOAT_EQ(map->GetHeight(-500, 91), 0.2f) << "off the map the nearest cell counts";
}

TEST_F(MapTest, EveryCellOffTheMapIsBlocked) {
    // 192 is the first index past the far edges. INT32_MAX would overflow in a check that added to
    // the coordinate before comparing it.
    for (const auto& [x, y] :
         {std::pair{-1, 0}, {0, -1}, {192, 5}, {5, 192}, {-40000, 40000}, {INT32_MAX, 0}})
        EXPECT_TRUE(map->IsCellBlocked(x, y)) << x << ", " << y;
}

TEST_F(MapTest, PlacedEntitiesAreNumberedFromOneInPlanOrder) {
    const auto& entities = map->GetEntities();
    ASSERT_EQ(entities.size(), 18u);
    for (uint32_t i = 0; i < entities.size(); ++i)
        EXPECT_EQ(entities[i]->GetId(), i + 1);

    wkIEntity* house = map->GetObjectById(1);
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->GetMeshName(), "counting_house");
    EXPECT_EQ(house->GetUnitName(), "");
    EXPECT_EQ(house->GetMap(), map.get());
    EXPECT_EQ(house->GetCell(), (UnitCell{47, 46}));
    // Cells 42 to 51 give x from 420 to (51 + 1) * 10 = 520, and cells 42 to 49 give z from 420 to
    // 500. The middle, (470, 460), lies in cell (47, 46), as expected above.
    const wkBox box = house->GetBoundingBox(true);
    EXPECT_FLOAT_EQ(box.min.x, 420.0f);
    EXPECT_FLOAT_EQ(box.min.z, 420.0f);
    EXPECT_FLOAT_EQ(box.max.x, 520.0f);
    EXPECT_FLOAT_EQ(box.max.z, 500.0f);
    EXPECT_FLOAT_EQ(box.max.y, 70.0f);

    wkIEntity* scroll = map->GetObjectById(6);
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->GetUnitName(), "Scroll");
    EXPECT_FALSE(map->IsCellBlocked(scroll->GetCell().x, scroll->GetCell().y)) << "objects do not block";
    // Ids run from 1 to 18, so 0 and 19 are the nearest ones that name nothing.
    EXPECT_EQ(map->GetObjectById(0), nullptr);
    EXPECT_EQ(map->GetObjectById(19), nullptr);
}

TEST_F(MapTest, AnEntityOutlivesItsUnitAndIsAttachedAgain) {
    wkIEntity* house = map->GetObjectById(1);
    TestUnit first(1, house->GetCell());
    TestUnit second(1, house->GetCell());
    house->Attach(&first);
    EXPECT_EQ(house->GetUnit(), &first);
    house->Attach(nullptr);
    EXPECT_EQ(house->GetUnit(), nullptr);
    house->Attach(&second);
    // Release lets go of the unit, yet the id must still lead to the same entity.
    house->Release(); // a placed entity stays with its map
    EXPECT_EQ(house->GetUnit(), nullptr);
    EXPECT_EQ(map->GetObjectById(1), house);
    house->AttachToMap(nullptr);
    EXPECT_EQ(house->GetMap(), map.get()) << "and on it";

    // Removal takes the entity out of the lookup and the list, but the pointer is still read
    // below, so the object itself must live on.
    map->RemoveEntity(1);
    EXPECT_EQ(map->GetObjectById(1), nullptr);
    EXPECT_EQ(map->GetEntities().size(), 17u);
    EXPECT_EQ(house->GetMeshName(), "counting_house");
}

// A map file spoilt in one way: each case gives null and one error record naming the file and fault.
struct Spoilt {
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* name;
    const char* file;
    void (*spoil)(std::string& bytes);
    // Text that the error record must contain.
    const char* fault;
    // Stamps the generated files with the spoilt plan's fingerprint, so that the fault itself is found.
    bool reprint = false;
    // The file that the record names, when another than the spoilt one.
    const char* reported = nullptr;
};

// The fingerprint is taken over the plan's raw bytes and written at byte 8 of each generated file,
// where the loader compares it with the plan.
void Reprint(MemoryFiles& files) {
    const std::string& plan = files.files.at("maps/test.xml");
    const uint32_t fingerprint = MapPlanFingerprint(plan.data(), static_cast<uint32_t>(plan.size()));
    for (const char* path : {"maps/test.cm", "maps/test.gm", "maps/test.hm"})
        std::memcpy(files.files.at(path).data() + 8, &fingerprint, sizeof fingerprint);
}

// Only a marker: a function that sees the bytes cannot take the file out of the set, so the test
// compares against this address and erases the entry itself.
void Remove(std::string&) {}
void CutInHalf(std::string& bytes) {
    bytes.resize(bytes.size() / 2);
}
// Ten bytes end in the middle of the fingerprint, which takes bytes 8 to 11.
void CutHeader(std::string& bytes) {
    bytes.resize(10);
}
void AddByte(std::string& bytes) {
    bytes.push_back('\0');
}
// 256 is a multiple of 64 like the true side, so what is wrong with it is that the plan says 192.
void WidenTo256(std::string& bytes) {
    const uint32_t width = 256;
    std::memcpy(bytes.data() + 12, &width, sizeof width);
}
// An XML comment leaves the plan's meaning alone but changes its bytes, and with them the
// fingerprint.
void EditPlan(std::string& bytes) {
    bytes.insert(bytes.find("<map"), "<!-- edited -->");
}
// Drops the closing tag and what follows, so the root element stays open.
void BreakXml(std::string& bytes) {
    bytes.resize(bytes.find("</map>"));
}
// 192 is 3 * 64, while 190 is no multiple of 64. The case does not reprint, so the loader has to
// find this before it compares fingerprints.
void OddSide(std::string& bytes) {
    bytes.replace(bytes.find("width=\"192\""), 11, "width=\"190\"");
}
// The eighth byte after the 20-byte header.
void UnknownGround(std::string& bytes) {
    bytes[20 + 7] = 9;
}
// The search includes the attribute that follows, to hit the right element, but only the 14
// characters of the network attribute are replaced.
void SpawnOnNoRoad(std::string& bytes) {
    bytes.replace(bytes.find("network=\"walk\" max"), 14, "network=\"ride\"");
}
// 440 lies beyond the last column, 191.
void ZoneOffMap(std::string& bytes) {
    bytes.replace(bytes.find("x2=\"44\""), 7, "x2=\"440\"");
}
void HugeCount(std::string& bytes) {
    // The network count, just after the header: far more than the file holds.
    const uint32_t count = 0x7FFFFFFF;
    std::memcpy(bytes.data() + 20, &count, sizeof count);
}

class MapFileFault : public ::testing::TestWithParam<Spoilt> {};

TEST_P(MapFileFault, GivesNullAndOneRecordNamingTheFileAndTheFault) {
    const Spoilt& spoilt = GetParam();
    MemoryFiles files = MemoryFiles::TestMap();
    // Erasing must be told apart first, since calling Remove would leave the file in place and the
    // map would load.
    if (spoilt.spoil == Remove)
        files.files.erase(spoilt.file);
    else
        spoilt.spoil(files.files.at(spoilt.file));
    // Must follow the spoiling: the stamp has to match the plan as it now stands, or the loader
    // would report a changed plan and not the fault under test.
    if (spoilt.reprint)
        Reprint(files);
    // Has to exist before LoadMap runs in order to catch its record.
    LogCapture log;
    EXPECT_FALSE(LoadMap(files, "test.xml"));
    const auto records = log.Records();
    // Asserted, since the lines below read the first record.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, Log::Error);
    EXPECT_NE(records[0].text.find(spoilt.reported ? spoilt.reported : spoilt.file), std::string::npos)
        << records[0].text;
    EXPECT_NE(records[0].text.find(spoilt.fault), std::string::npos) << records[0].text;
}

// A spoilt plan that is well formed and of a valid size gets as far as the fingerprint check.
// Hence the last two cases reprint, while PlanChangedSinceGenerated does not and names the cell
// file as the one reported.
INSTANTIATE_TEST_SUITE_P(
    Map, MapFileFault,
    ::testing::Values(Spoilt{"MissingPlan", "maps/test.xml", Remove, "missing"},
                      Spoilt{"MissingRoads", "maps/test.gm", Remove, "missing"},
                      Spoilt{"CellsCutShort", "maps/test.cm", CutInHalf, "cut short"},
                      Spoilt{"RoadsCutShort", "maps/test.gm", CutInHalf, "cut short"},
                      Spoilt{"HeightsHeaderCutShort", "maps/test.hm", CutHeader, "cut short"},
                      Spoilt{"HeightsTooLong", "maps/test.hm", AddByte, "too many"},
                      Spoilt{"CellsOfAnotherSize", "maps/test.cm", WidenTo256, "differs from the plan"},
                      Spoilt{"PlanChangedSinceGenerated", "maps/test.xml", EditPlan,
                             "another version of the plan", false, "maps/test.cm"},
                      Spoilt{"PlanNotXml", "maps/test.xml", BreakXml, "test.xml"},
                      Spoilt{"SideNotOfWholeSectors", "maps/test.xml", OddSide, "multiples of 64"},
                      Spoilt{"UnknownGroundKind", "maps/test.cm", UnknownGround, "ground kind"},
                      Spoilt{"CountBeyondTheFile", "maps/test.gm", HugeCount, "cut short"},
                      Spoilt{"SpawnOnAMissingNetwork", "maps/test.xml", SpawnOnNoRoad, "'ride'", true},
                      Spoilt{"ZoneOffTheMap", "maps/test.xml", ZoneOffMap, "off the map", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The ending is not looked at, only the length. A name of four characters or fewer comes back
// whole, as dropping four would leave nothing.
TEST(MapFile, TheBaseNameDropsTheLastFourCharacters) {
    EXPECT_EQ(MapBaseName("forest.xml"), "forest");
    EXPECT_EQ(MapBaseName("forest.map"), "forest");
    EXPECT_EQ(MapBaseName("abc"), "abc");
    EXPECT_EQ(MapBaseName(".xml"), ".xml");
}

} // namespace
} // namespace Tests
