// The client's fog of war: the visibility grid, and the sight that units hold in it as they are made,
// go in and out of buildings, change owner, see farther and leave.
#include "SessionFixture.h"

#include "Game/Server/Core/svrMessageBuilders.h"

namespace Tests {
namespace {

using Fog = SessionTest;

constexpr UnitCell kHome{20, 20};
constexpr UnitCell kFar{120, 120};

TEST_F(Fog, ADiscAtTheCornerCoversTheBlocksWithinItsRadius) {
    // Divider 4, radius 10: block distances squared up to 100 / 16 = 6.
    Session().AddVisibility(10, {0, 0});
    const std::vector<UnitCell> covered{{0, 0}, {4, 0}, {8, 0}, {0, 4}, {4, 4}, {8, 4}, {0, 8}, {4, 8}};
    for (const UnitCell cell : covered)
        EXPECT_EQ(Seen(cell), 1) << cell.x << ", " << cell.y;
    for (const UnitCell cell : std::vector<UnitCell>{{12, 0}, {8, 8}, {0, 12}})
        EXPECT_EQ(Seen(cell), 0) << cell.x << ", " << cell.y;

    Session().RemoveVisibility(10, {0, 0});
    Session().RemoveVisibility(10, {0, 0});
    EXPECT_EQ(Seen({0, 0}), 0);
    EXPECT_EQ(Seen({-1, 0}), 0);
    EXPECT_EQ(Seen({191, 192}), 0);
}

TEST_F(Fog, ADiscWiderThanTheMapStopsAtItsLastBlock) {
    Session().AddVisibility(400, {191, 191});
    EXPECT_EQ(Seen({191, 191}), 1);
    EXPECT_EQ(Seen({0, 0}), 1);
    EXPECT_EQ(Seen({191, 0}), 1);
}

TEST_F(Fog, AUnitHoldsOneDiscAndItsRemovalTakesItBack) {
    Create(kGood, 10, kSoldier, kHome);
    EXPECT_EQ(Seen(kHome), 1);
    EXPECT_EQ(Seen({kHome.x + 8, kHome.y}), 1);
    Create(kEvil, 11, kThug, kFar);
    EXPECT_EQ(Seen(kFar), 0);

    Session().RemoveUnit(10, clClientHandler::RemoveAtOnce, false);
    EXPECT_EQ(Seen(kHome), 0);
    EXPECT_EQ(Seen({kHome.x + 8, kHome.y}), 0);
}

TEST_F(Fog, ATeleportTakesTheSightFromTheCellItLeft) {
    Create(kGood, 10, kSoldier, kHome);
    kaNetPacket exit;
    ASSERT_TRUE(Apply(BuildPackUnitExit(exit, 10, {kFar.x, kFar.y}, -1)));
    EXPECT_EQ(Seen(kHome), 0);
    EXPECT_EQ(Seen(kFar), 1);

    Session().RemoveUnit(10, clClientHandler::RemoveAtOnce, false);
    EXPECT_EQ(Seen(kFar), 0);
}

TEST_F(Fog, AUnitInsideABuildingHoldsNoSightWhateverHappensToIt) {
    Create(kGood, 20, kBuilding, kHome);
    Create(kGood, 10, kSoldier, kHome);
    Create(kGood, 11, kSoldier, kHome);
    EXPECT_EQ(Seen(kHome), 3);
    kaNetPacket enter;
    ASSERT_TRUE(Apply(BuildPackUnitEnterBuilding(enter, 10, 20)));
    EXPECT_EQ(Seen(kHome), 2);

    // Lost and won back inside: still nothing; removed inside: the others keep their sight.
    Session().ChangeUnitOwner(10, kEvil);
    Session().ChangeUnitOwner(10, kGood);
    EXPECT_EQ(Seen(kHome), 2);
    Session().RemoveUnit(10, clClientHandler::RemoveAtOnce, false);
    EXPECT_EQ(Seen(kHome), 2);
}

TEST_F(Fog, AUnitMadeInsideABuildingSeesOnlyOnceItComesOut) {
    Create(kGood, 20, kBuilding, kHome);
    Create(kGood, 10, kSoldier, kHome, 20);
    EXPECT_EQ(Seen(kHome), 1);
    kaNetPacket exit;
    ASSERT_TRUE(Apply(BuildPackUnitExit(exit, 10, {kHome.x, kHome.y}, 20)));
    EXPECT_EQ(Seen(kHome), 2);
    Session().RemoveUnit(10, clClientHandler::RemoveAtOnce, false);
    Session().RemoveUnit(20, clClientHandler::RemoveAtOnce, false);
    EXPECT_EQ(Seen(kHome), 0);
}

TEST_F(Fog, AUnitThatChangesOwnerGivesSightOnlyToItsNewSide) {
    Create(kEvil, 11, kThug, kFar);
    EXPECT_EQ(Seen(kFar), 0);
    kaNetPacket changed;
    ASSERT_TRUE(Apply(BuildPackUnitChanged(changed, 11, kGood)));
    EXPECT_EQ(Seen(kFar), 1);
    ASSERT_TRUE(Apply(BuildPackUnitChanged(changed, 11, kEvil)));
    EXPECT_EQ(Seen(kFar), 0);
}

// The disc taken away is the one that was added, whatever the view range has become since.
TEST_F(Fog, FarSightReplacesTheDiscAndGivesBackExactlyWhatItTook) {
    kaRenderableUnit& soldier = Create(kGood, 10, kSoldier, kHome);
    const UnitCell edge{kHome.x + 16, kHome.y};
    soldier.SetViewRange(20);
    Session().ApplyFarSightStart(soldier);
    EXPECT_EQ(Seen(kHome), 1);
    EXPECT_EQ(Seen(edge), 1);

    Session().ApplyFarSightStop(soldier);
    EXPECT_EQ(soldier.GetViewRange(), 9);
    EXPECT_EQ(Seen(kHome), 1);
    EXPECT_EQ(Seen(edge), 0);

    soldier.SetViewRange(30);
    Session().RemoveUnit(10, clClientHandler::RemoveAtOnce, false);
    EXPECT_EQ(Seen(kHome), 0);
}

TEST_F(Fog, PointRevealsEndOldestFirst) {
    ASSERT_TRUE(Session().AddPointReveal(kHome.x, kHome.y, 4));
    ASSERT_TRUE(Session().AddPointReveal(kFar.x, kFar.y, 4));
    Session().RemovePointReveal();
    EXPECT_EQ(Seen(kHome), 0);
    EXPECT_EQ(Seen(kFar), 1);
}

TEST_F(Fog, SharedVisionChangesOnlyForTheLocalPlayerAndNeverToNothing) {
    kaNetPacket info;
    info.Begin(PackObjectiveInfo);
    info.WriteU8(kEvil);
    info.WriteU32(1u << kEvil);
    ASSERT_TRUE(Apply(info));
    EXPECT_EQ(Session().GetSharedVisionMask(), 0u);

    for (const uint32_t mask : {1u << kEvil, 0u}) {
        info.Begin(PackObjectiveInfo);
        info.WriteU8(kGood);
        info.WriteU32(mask);
        ASSERT_TRUE(Apply(info));
    }
    EXPECT_EQ(Session().GetSharedVisionMask(), 1u << kEvil);
    Create(kEvil, 11, kThug, kFar);
    EXPECT_EQ(Seen(kFar), 1);
}

// The visited areas of a resumed game, run by run; the packet's size is bounded by the loaded map's.
TEST_F(Fog, TheVisitedAreasOfASavedGameAreTakenOnlyWithinTheMapsSize) {
    auto fog = [](uint32_t width, uint32_t height, std::vector<uint8_t> pairs) {
        kaNetPacket packet;
        packet.Begin(PackFogOfWar);
        packet.WriteU8(kGood);
        packet.WriteU32(width);
        packet.WriteU32(height);
        packet.WriteU32(static_cast<uint32_t>(pairs.size()));
        for (uint8_t byte : pairs)
            packet.WriteU8(byte);
        return packet;
    };
    EXPECT_FALSE(Apply(fog(193, 192, {})));
    EXPECT_FALSE(Apply(fog(192, 0x40000000, {})));
    EXPECT_FALSE(Apply(fog(192, 192, {9})));
    ASSERT_TRUE(Apply(fog(192, 192, {0, 3, 9, 2})));
    const FOWVisitedAreas& areas = *Session().FindPlayer(kGood)->visitedAreas;
    EXPECT_EQ(areas.GetByIndex(2), 0);
    EXPECT_EQ(areas.GetByIndex(3), 9);
    EXPECT_EQ(areas.GetByIndex(4), 9);
    EXPECT_EQ(areas.GetByIndex(5), 0);
}

// A resumed game's visited areas show as seen once the game starts: around each visited block, as far as
// the sight of the unit that stood there reached, and nowhere else.
TEST_F(Fog, TheVisitedAreasOfASavedGameShowAsSeenWhenItStarts) {
    // Blocks of 4 cells, 48 a row: block (5, 5), cells 20..23, was seen by a unit with a view range of 6,
    // whose reveal reached 8 cells from the block's centre.
    constexpr uint8_t kBlock = 5 * 48 + 5;
    kaNetPacket packet;
    packet.Begin(PackFogOfWar);
    packet.WriteU8(kGood);
    packet.WriteU32(192);
    packet.WriteU32(192);
    const uint8_t runs[] = {0, kBlock, 6, 1};
    packet.WriteU32(sizeof runs);
    for (uint8_t byte : runs)
        packet.WriteU8(byte);
    ASSERT_TRUE(Apply(packet));
    wkIWorld& world = *Session().GetMap();
    EXPECT_EQ(world.GetFogState(22, 22), wkFogState::Unseen) << "not before the game starts";
    Session().ShowVisitedAreas();
    for (const UnitCell cell : std::vector<UnitCell>{{22, 22}, {22, 14}, {29, 22}, {17, 27}})
        EXPECT_EQ(world.GetFogState(cell.x, cell.y), wkFogState::Visited) << cell.x << ", " << cell.y;
    for (const UnitCell cell : std::vector<UnitCell>{{22, 10}, {34, 22}, {22, 34}, {120, 120}})
        EXPECT_EQ(world.GetFogState(cell.x, cell.y), wkFogState::Unseen) << cell.x << ", " << cell.y;
}

} // namespace
} // namespace Tests
