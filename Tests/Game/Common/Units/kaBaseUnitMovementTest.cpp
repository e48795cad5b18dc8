#include "MemoryStream.h"
#include "MockMap.h"
#include "UnitFixture.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using ::testing::NiceMock;
using Tests::MakeTemplate;
using Tests::TestUnit;

constexpr float kTick = 0.1f;

struct Moves {
    std::vector<int> ticks;
    std::vector<UnitCell> cells;
    int stoppedIn = 0;
};

// Turns ticks until the unit stands still or the limit is reached, noting in which tick each cell
// change happened and in which the unit stopped.
Moves Walk(TestUnit& unit, int limit) {
    Moves moves;
    for (int tick = 1; tick <= limit && unit.IsMoving(); ++tick) {
        const UnitCell before = unit.GetCell();
        unit.Update(kTick);
        if (!(unit.GetCell() == before)) {
            moves.ticks.push_back(tick);
            moves.cells.push_back(unit.GetCell());
        }
        if (!unit.IsMoving())
            moves.stoppedIn = tick;
    }
    return moves;
}

TEST(BaseUnitMovement, NeighboursAndStepDirectionsFollowTheDirectionTable) {
    const auto walker = MakeTemplate(Tests::kWalker);
    TestUnit unit(walker.get(), nullptr, nullptr);
    EXPECT_EQ(unit.GetNeighbourCell({5, 5}, 5), (UnitCell{4, 6}));
    EXPECT_EQ(unit.GetNeighbourCell({5, 5}, 8), (UnitCell{5, 5}));

    UnitCell from = {3, 3};
    EXPECT_EQ(unit.GetStepDirection(from, {3, 3}), 0u);
    EXPECT_EQ(from, (UnitCell{3, 3}));
    EXPECT_EQ(unit.GetStepDirection(from, {2, 4}), 5u);
    EXPECT_EQ(from, (UnitCell{2, 4}));

    // Every direction: the step leads back to its code, and the angle towards the neighbour is its facing.
    unit.SetCell(20, 20);
    for (uint32_t code = 0; code < kaBaseUnit::kDirections; ++code) {
        const UnitCell next = unit.GetNeighbourCell(unit.GetCell(), code);
        UnitCell cursor = unit.GetCell();
        EXPECT_EQ(unit.GetStepDirection(cursor, next), code);
        unit.SetDirection(code);
        const wkPoint3 point = {next.x * 10.0f, 0, next.y * 10.0f};
        EXPECT_NEAR(unit.GetAngleTo(point), unit.GetAngle(), 1e-5) << "direction " << code;
    }
}

TEST(BaseUnitMovement, TurnTowardsTurnsOnlyWhenTheFacingDiffers) {
    const auto walker = MakeTemplate(Tests::kWalker);
    TestUnit unit(walker.get(), nullptr, nullptr);
    unit.SetCell(10, 10);
    const wkPoint3 east = {110, 0, 100};
    EXPECT_TRUE(unit.TurnTowards(east));
    EXPECT_FLOAT_EQ(unit.GetAngle(), 3 * std::numbers::pi_v<float> / 2);
    EXPECT_FALSE(unit.TurnTowards(east));
    // A unit that faces exactly 0 always turns, also towards north.
    const wkPoint3 north = {100, 0, 90};
    EXPECT_TRUE(unit.TurnTowards(north));
    EXPECT_TRUE(unit.TurnTowards(north));
}

TEST(BaseUnitMovement, FrontCellLiesOnTheFootprintEdgeInTheFacingDirection) {
    const auto big = MakeTemplate(R"(<unit name="Bus" id="9"><model sizex="30" sizey="50"/></unit>)");
    TestUnit unit(big.get(), nullptr, nullptr);
    unit.SetCell(10, 10);
    unit.SetDirection(3);
    EXPECT_EQ(unit.GetFootprint(), (UnitCell{2, 2}));
    EXPECT_EQ(unit.GetFrontCell(), (UnitCell{12, 12}));
    unit.SetDirection(6);
    EXPECT_EQ(unit.GetFrontCell(), (UnitCell{8, 10}));
}

TEST(BaseUnitMovement, LinePathsAreBresenhamLines) {
    const auto walker = MakeTemplate(Tests::kWalker);
    TestUnit unit(walker.get(), nullptr, nullptr);
    unit.BuildLinePath({0, 0}, {3, 1}, false);
    EXPECT_EQ(std::vector<uint32_t>(unit.Path().begin(), unit.Path().end()),
              (std::vector<uint32_t>{2, 3, 2}));
    EXPECT_NEAR(unit.PathDistanceLeft(), 10 + 14.142136f + 10, 1e-4);
    EXPECT_EQ(unit.GetState(), StateIdle);

    // The existing path stays in front; equal cells add nothing; y-major lines and pure diagonals.
    unit.BuildLinePath({5, 5}, {5, 5}, false);
    EXPECT_EQ(unit.Path().GetCount(), 3u);
    unit.ClearPath();
    unit.BuildLinePath({0, 0}, {-1, -3}, false);
    unit.BuildLinePath({0, 0}, {2, 2}, false);
    EXPECT_EQ(std::vector<uint32_t>(unit.Path().begin(), unit.Path().end()),
              (std::vector<uint32_t>{0, 7, 0, 3, 3}));

    // Lines that end at the edges of the 16-bit cell range, and equal cells there.
    unit.ClearPath();
    unit.BuildLinePath({32764, 0}, {32767, 1}, false);
    unit.BuildLinePath({0, -32766}, {0, -32768}, false);
    unit.BuildLinePath({32767, 5}, {32767, 5}, false);
    EXPECT_EQ(std::vector<uint32_t>(unit.Path().begin(), unit.Path().end()),
              (std::vector<uint32_t>{2, 3, 2, 0, 0}));
}

// The walk of the shipped timing: speed 12 world units a second, ticks of 0.1 s, steps of 10.
TEST(BaseUnitMovement, AWalkerTakesOneStepEveryEightPointThreeTicksAndItsSavedRecordWalksOnAlike) {
    const auto walker = MakeTemplate(Tests::kWalker);
    NiceMock<Tests::MockMap> map;
    TestUnit unit(walker.get(), nullptr, nullptr);
    unit.SetMap(&map);
    unit.SetCell(10, 10);
    for (uint32_t code : {2u, 2u, 3u})
        unit.AddPathStep(code, false, true);
    // The first step is taken at once: the unit occupies the next cell from the start of a step.
    EXPECT_EQ(unit.GetCell(), (UnitCell{11, 10}));
    EXPECT_EQ(unit.GetState(), StateWalking);

    const Moves first = Walk(unit, 12);
    EXPECT_FLOAT_EQ(unit.GetSpeed(), 12);
    // 10 - 8 x 1.2 = 0.4 is left after the 8th tick, so the next step comes in the 9th.
    EXPECT_EQ(first.ticks, (std::vector<int>{9}));
    EXPECT_EQ(first.cells, (std::vector<UnitCell>{{12, 10}}));

    Tests::MemoryStream saved;
    unit.Serialize(saved);
    Tests::MemoryStream reading(saved.Bytes());
    NiceMock<Tests::MockMap> loadedMap;
    TestUnit loaded(nullptr, walker.get(), kaBaseUnit::kNoId, nullptr, &loadedMap);
    loaded.Serialize(reading);
    EXPECT_EQ(reading.Left(), 0u);
    EXPECT_TRUE(loadedMap.Holds(loaded));
    Tests::MemoryStream again;
    loaded.Serialize(again);
    EXPECT_EQ(again.Bytes(), saved.Bytes());
    EXPECT_EQ(loaded.GetId(), unit.GetId());
    EXPECT_EQ(loaded.GetCell(), unit.GetCell());

    // The rest of the walk is the same for both: 5.6 world units of the second step are left, then a
    // diagonal step of 14.14 before the unit finds its path at an end.
    const Moves rest = Walk(unit, 40);
    const Moves restLoaded = Walk(loaded, 40);
    EXPECT_EQ(rest.ticks, (std::vector<int>{5}));
    EXPECT_EQ(rest.cells, (std::vector<UnitCell>{{13, 11}}));
    EXPECT_EQ(rest.stoppedIn, 17);
    EXPECT_EQ(restLoaded.ticks, rest.ticks);
    EXPECT_EQ(restLoaded.cells, rest.cells);
    EXPECT_EQ(restLoaded.stoppedIn, rest.stoppedIn);
    EXPECT_EQ(unit.GetState(), StateIdle);
    EXPECT_EQ(unit.GetSpeed(), 0);
    EXPECT_EQ(unit.Path().GetCount(), 0u);
}

TEST(BaseUnitMovement, ARunnerCatchesUpAsManyCellsAsTheDistanceAllows) {
    const auto walker = MakeTemplate(Tests::kWalker);
    TestUnit unit(walker.get(), nullptr, nullptr);
    unit.SetCell(10, 10);
    for (int i = 0; i < 5; ++i)
        unit.AddPathStep(2, true, i == 0);
    EXPECT_EQ(unit.GetCell(), (UnitCell{11, 10}));
    // One tick of 1.167 s at 30 world units a second leaves -25: three more steps (-15, -5, +5).
    unit.Update(35.0f / 30.0f);
    EXPECT_EQ(unit.GetCell(), (UnitCell{14, 10}));
    EXPECT_NEAR(unit.StepDistanceLeft(), 5, 1e-4);
    EXPECT_EQ(unit.GetState(), StateRunning);
}

TEST(BaseUnitMovement, AccelerationRaisesTheSpeedStepByStepUpToTheTarget) {
    const auto car = MakeTemplate(R"(<unit name="Car" id="8">
        <speed><walk value="5"/><acceleration value="20"/></speed></unit>)");
    TestUnit unit(car.get(), nullptr, nullptr);
    for (int i = 0; i < 20; ++i)
        unit.AddPathStep(4, false, i == 0);
    std::vector<float> speeds;
    for (int tick = 0; tick < 4; ++tick) {
        unit.Update(kTick);
        speeds.push_back(unit.GetSpeed());
    }
    EXPECT_THAT(speeds, ::testing::Pointwise(::testing::FloatNear(1e-5), std::vector<float>{2, 4, 5, 5}));
}

TEST(BaseUnitMovement, SlowMovementGoesAtAThirdAndKeepsTheFacing) {
    const auto walker = MakeTemplate(Tests::kWalker);
    struct Case {
        float walkSpeed;
        float expected;
    };
    for (const Case& c : {Case{0, 4}, Case{9, 9}}) {
        TestUnit unit(walker.get(), nullptr, nullptr);
        unit.SetWalkSpeed(c.walkSpeed);
        unit.SetSpeedFactor(1);
        unit.SetSlowMove(true);
        unit.SetAngle(1.0f);
        unit.AddPathStep(2, false, true);
        unit.AddPathStep(2, false, false);
        EXPECT_FLOAT_EQ(unit.TargetSpeed(), c.expected);
        unit.Update(kTick);
        EXPECT_FLOAT_EQ(unit.GetAngle(), 1.0f);
        EXPECT_EQ(unit.GetDirection(), 0u);
    }
}

TEST(BaseUnitMovement, APathOffTheMapIsWalkedInPlaceAtTheBorder) {
    const auto walker = MakeTemplate(Tests::kWalker);
    NiceMock<Tests::MockMap> map(16, 16);
    TestUnit unit(walker.get(), nullptr, nullptr);
    unit.SetMap(&map);
    unit.SetCell(14, 0);
    for (uint32_t code : {1u, 1u, 1u})
        unit.AddPathStep(code, true, false);
    unit.StepAlongPath(true);
    unit.Update(2.0f);
    EXPECT_EQ(unit.GetCell(), (UnitCell{15, 0}));
    EXPECT_EQ(map.moves, (std::vector<UnitCell>{{14, 0}, {15, 0}, {15, 0}, {15, 0}}));
}

TEST(BaseUnitMovement, StoppingClearsThePathAndHaltingKeepsIt) {
    const auto walker = MakeTemplate(Tests::kWalker);
    TestUnit unit(walker.get(), nullptr, nullptr);
    for (int i = 0; i < 4; ++i)
        unit.AddPathStep(2, false, i == 0);
    unit.Update(kTick);
    unit.Halt();
    EXPECT_EQ(unit.GetState(), StateIdle);
    EXPECT_EQ(unit.GetSpeed(), 0);
    // The first step, taken at once, used up the one-step path; the three later ones wait.
    EXPECT_EQ(unit.Path().GetCount(), 3u);

    unit.StepAlongPath(false);
    unit.Update(kTick);
    unit.StopMoving(0, true);
    EXPECT_EQ(unit.Path().GetCount(), 0u);
    EXPECT_EQ(unit.PathDistanceLeft(), 0);
    EXPECT_FLOAT_EQ(unit.GetSpeed(), 12);
}

} // namespace
