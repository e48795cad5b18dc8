#include "../MemoryStream.h"
#include "../UnitFixture.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIMap.h"
#include "Engine/Core/wkHeadlessDevice.h"
#include "Engine/Files/wkFileSystem.h"
#include "Engine/World/wkMapLoader.h"
#include "Tests/Support/MockCore.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

using Tests::MakeTemplate;
using Tests::TestUnit;

constexpr float kTick = 0.1f;
// A free stretch of the avenue along x at y = 96 on the test map.
constexpr UnitCell kStart = {70, 96};
constexpr UnitCell kGoal = {78, 99};

class UnitOnMap : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(map) << "the build made no Data/maps/test.*"; }

    // Tests run in the program's folder, beside the finished Data/.
    wkFileSystem files{"Data"};
    wkOwned<wkIMap> map = LoadMap(files, "test.xml");
    std::unique_ptr<kaUnitTemplate> walker = MakeTemplate(Tests::kWalker);
};

TEST_F(UnitOnMap, WalksThePlannedPathCellByCellAndTheMapFollowsIt) {
    TestUnit unit(nullptr, walker.get(), kaBaseUnit::kNoId, nullptr, map.get());
    unit.SetMap(map.get());
    unit.SetCell(kStart.x, kStart.y);
    ASSERT_NE(unit.GetId(), kaBaseUnit::kNoId);
    ASSERT_TRUE(map->PlanPath(unit, kGoal));
    const std::vector<uint8_t> planned = map->GetPlannedPath();
    ASSERT_FALSE(planned.empty());

    std::vector<UnitCell> expected;
    UnitCell cursor = kStart;
    for (uint8_t code : planned) {
        cursor = unit.GetNeighbourCell(cursor, code);
        expected.push_back(cursor);
        unit.AddPathStep(code, false, expected.size() == 1);
    }
    ASSERT_EQ(expected.back(), kGoal);

    std::vector<UnitCell> walked = {unit.GetCell()};
    std::vector<int> stepTicks = {0};
    int tick = 0;
    while (unit.IsMoving() && tick < 1000) {
        ++tick;
        const UnitCell before = unit.GetCell();
        unit.Update(kTick);
        if (!(unit.GetCell() == before)) {
            walked.push_back(unit.GetCell());
            stepTicks.push_back(tick);
        }
        // The map always files the unit under the cell it stands on.
        ASSERT_EQ(map->IsAreaOccupied({0, 0}, unit.GetCell(), false), &unit) << "tick " << tick;
    }
    EXPECT_EQ(walked, expected);

    // At 12 world units a second each step takes its length / 1.2 ticks, rounded up as the distance
    // runs out: the unit leaves a cell once it has walked the whole step into it.
    float walkedDistance = 0;
    for (size_t i = 1; i < stepTicks.size(); ++i) {
        walkedDistance += kaBaseUnit::StepLength(planned[i - 1]);
        EXPECT_NEAR(stepTicks[i], std::ceil(walkedDistance / 1.2f), 1) << "step " << i;
    }
    if (planned.front() % 2 == 0 && planned.size() > 1) {
        EXPECT_EQ(stepTicks[1], 9);
    }
    EXPECT_EQ(unit.GetState(), StateIdle);
}

// A unit built on a placed object is filed under the object's id before it reads its saved record.
TEST_F(UnitOnMap, AUnitReadFromItsRecordIsFiledOnlyUnderTheIdItRead) {
    wkIEntity* building = map->GetObjectById(1);
    ASSERT_TRUE(building);
    TestUnit saved(walker.get(), nullptr, nullptr);
    saved.SetId(900);
    saved.SetCellPoint(building->GetCell());
    Tests::MemoryStream record;
    saved.Serialize(record);
    {
        TestUnit loaded(nullptr, walker.get(), kaBaseUnit::kNoId, building, map.get());
        ASSERT_EQ(loaded.GetId(), 1u);
        Tests::MemoryStream reading(record.Bytes());
        loaded.Serialize(reading);
        EXPECT_EQ(loaded.GetId(), 900u);
    }
    // The unit is gone, and with it every trace of it in the map: both ids are free again.
    TestUnit first(nullptr, walker.get(), 1, nullptr, map.get());
    TestUnit second(nullptr, walker.get(), 900, nullptr, map.get());
    EXPECT_TRUE(map->AddUnit(first));
    EXPECT_TRUE(map->AddUnit(second));
}

// The engine's core as far as a unit asks it: the device that makes model instances without a window.
class ModelCore : public Tests::MockCore {
public:
    explicit ModelCore(const wkPathResolver& data) : device(data) {}
    wkIGraphicsDevice* GetGraphicsDevice() override { return &device; }
    ~ModelCore() override = default;

private:
    wkHeadlessDevice device;
};

TEST_F(UnitOnMap, AUnitWithoutSizesMeasuresAnInstanceOfItsModel) {
    ModelCore core(files.Resolver());
    const auto person = MakeTemplate(R"(<unit name="Soldier" id="1"><model name="soldier"/></unit>)");
    const auto car = MakeTemplate(R"(<unit name="WatchCar" id="3"><model name="watch_car"/></unit>)");
    const auto sized =
        MakeTemplate(R"(<unit name="Bus" id="4"><model name="watch_car" sizex="30" sizey="50"/></unit>)");
    TestUnit soldier(&core, person.get(), 1, nullptr, map.get());
    TestUnit watchCar(&core, car.get(), 2, nullptr, map.get());
    TestUnit bus(&core, sized.get(), 3, nullptr, map.get());
    for (const char* model : {"soldier", "watch_car"})
        ASSERT_TRUE(wkOwned<wkIEntity>(core.GetGraphicsDevice()->GetEntityFactory()->CreateEntity(model)))
            << model;
    // People stand on one cell; a car's half length, rounded down, is a cell or more.
    EXPECT_EQ(soldier.GetFootprint(), (UnitCell{0, 0}));
    const UnitCell carHalf = watchCar.GetFootprint();
    EXPECT_GE(std::max(carHalf.x, carHalf.y), 1);
    EXPECT_EQ(bus.GetFootprint(), (UnitCell{2, 2}));
}

} // namespace
