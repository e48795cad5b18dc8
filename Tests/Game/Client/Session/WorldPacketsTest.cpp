// The world packets of a tick as the session applies them: what each changes, and the damaged or
// unexpected packets that it refuses or passes over.
#include "SessionFixture.h"

#include "Game/Client/Session/wkMusicPlayer.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnitPackets.h"

namespace Tests {
namespace {

using WorldPackets = SessionTest;

// The units and buildings of these tests start here, apart from the production test, which spaces
// two buildings along x.
constexpr UnitCell kHome{20, 20};

// The direction goes into the record unchecked, so a test can also send a value outside 0 to 7.
// The packet is returned by value because it is built in a local.
kaNetPacket UnitCreate(uint32_t id, uint8_t direction) {
    kaNetPacket packet;
    return BuildPackUnitCreate(packet, kGood, id, kSoldier, {kHome.x, kHome.y}, direction, -1, 3, 3);
}

// A move packet with the given step codes, two to a byte.
kaNetPacket UnitMove(uint32_t id, uint16_t steps, std::vector<uint8_t> codes) {
    // The step count is written as given and not taken from the codes, since a run covers several
    // steps with fewer codes: the four steps of the test below need only the three codes 8, 2 and
    // 5.
    kaNetPacket packet;
    packet.Begin(PackUnitMove);
    packet.WriteU32(id);
    packet.WriteU8(0);
    packet.WritePoint({kHome.x, kHome.y});
    packet.WriteFloat(12);
    packet.WriteU16(steps);
    packet.WriteU8(0);
    // The first code of a pair takes the high four bits, and an odd last code is padded with 0:
    // {8, 2, 5} becomes the bytes 0x82 and 0x50. A code must fit in four bits, or it would spill
    // into its neighbour or be cut off.
    for (size_t i = 0; i < codes.size(); i += 2)
        packet.WriteU8(static_cast<uint8_t>(codes[i] << 4 | (i + 1 < codes.size() ? codes[i + 1] : 0)));
    return packet;
}

// The directions 7 and 8 stand on either side of the limit. The valid unit must also appear in its
// owner's unit set, not just be found by its id.
TEST_F(WorldPackets, AUnitIsCreatedFromItsRecordOnlyWithADirectionOfTheEightWays) {
    ASSERT_TRUE(Apply(UnitCreate(10, 7)));
    kaRenderableUnit* unit = Session().FindUnit(10);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetCell(), kHome);
    EXPECT_EQ(unit->GetSide(), 1);
    EXPECT_EQ(Session().FindPlayer(kGood)->units.count(10), 1u);

    // A refused record must leave nothing behind, so the lookup is checked as well as the result.
    EXPECT_FALSE(Apply(UnitCreate(11, 8)));
    EXPECT_EQ(Session().FindUnit(11), nullptr);
}

// The server hands a unit across sides whole; here as there it takes the side of its new owner.
TEST_F(WorldPackets, AUnitHandedToAnotherPlayerTakesThatPlayersSide) {
    ASSERT_TRUE(Apply(UnitCreate(10, 0)));
    kaNetPacket changed;
    ASSERT_TRUE(Apply(BuildPackUnitChanged(changed, 10, kEvil)));
    // Comparing with the owner's side alone would also pass if both players shared a side. The
    // literal 2 on the next line rules that out, as the unit was created on side 1.
    EXPECT_EQ(Session().FindUnit(10)->GetSide(), Session().FindPlayer(kEvil)->side);
    EXPECT_EQ(Session().FindUnit(10)->GetSide(), 2);
}

TEST_F(WorldPackets, AMoveGivesTheUnitItsStepsAndARunWithoutADirectionIsRefused) {
    ASSERT_TRUE(Apply(UnitCreate(10, 0)));
    // A run of three steps in direction 2, then one step in direction 5.
    ASSERT_TRUE(Apply(UnitMove(10, 4, {8, 2, 5})));
    EXPECT_EQ(Session().FindUnit(10)->GetState(), 2u);

    // The run's direction is 9, outside the eight ways, and the packet is refused. The same bytes
    // for unit 99, which does not exist, are accepted, because a packet for an unknown unit is
    // passed over before its steps can count against it.
    EXPECT_FALSE(Apply(UnitMove(10, 3, {8, 9})));
    EXPECT_TRUE(Apply(UnitMove(99, 3, {8, 9})));
}

TEST_F(WorldPackets, AnInfluenceOfAKindBeyondTheDisplayFlagsIsPassedOver) {
    kaRenderableUnit& unit = Create(kGood, 10, kSoldier, kHome);
    kaNetPacket packet;
    // Kind 16 has no display flag, yet Apply still returns true: the packet is ignored rather than
    // treated as damaged. Kind 2 then shows that later influences work in both directions.
    ASSERT_TRUE(Apply(BuildPackInfluenceState(packet, 10, 16, true)));
    ASSERT_TRUE(Apply(BuildPackInfluenceState(packet, 10, 2, true)));
    EXPECT_TRUE(unit.HasVisualFlag(2));
    ASSERT_TRUE(Apply(BuildPackInfluenceState(packet, 10, 2, false)));
    EXPECT_FALSE(unit.HasVisualFlag(2));
}

TEST_F(WorldPackets, ItemPacketsForSlotsThatDoNotExistOrHoldNothingChangeNothing) {
    kaRenderableUnit& unit = Create(kGood, 10, kSoldier, kHome);
    kaNetPacket packet;
    // Item 1 is in the catalogue, as the next test shows, so the slot number 6 is the reason
    // nothing is added. The timers and removals then go to the empty slot 0 and to slots past the
    // end, and each one still counts as applied.
    EXPECT_TRUE(Apply(BuildPackUnitItemAdd(packet, 10, 1, 6, 0)));
    EXPECT_TRUE(Apply(BuildPackUnitItemTimer(packet, 10, 0, 5.0)));
    EXPECT_TRUE(Apply(BuildPackUnitItemTimer(packet, 10, 7, 5.0)));
    EXPECT_TRUE(Apply(BuildPackUnitItemRemove(packet, 10, 0)));
    EXPECT_TRUE(Apply(BuildPackUnitItemRemove(packet, 10, 9)));
    EXPECT_EQ(unit.GetItemCount(), 0u);
}

TEST_F(WorldPackets, AnItemOfTheCatalogueFillsItsSlotUntilItIsRemoved) {
    constexpr uint32_t kMedkit = 1;
    kaRenderableUnit& unit = Create(kGood, 10, kSoldier, kHome);
    kaNetPacket packet;
    ASSERT_TRUE(Apply(BuildPackUnitItemAdd(packet, 10, kMedkit, 2, 0)));
    ASSERT_NE(unit.GetItem(2), nullptr);
    EXPECT_EQ(unit.GetItemCount(), 1u);
    // Slot 3 is free, so only the unknown item id can keep the count at 1. The medkit in slot 2
    // must survive this.
    EXPECT_TRUE(Apply(BuildPackUnitItemAdd(packet, 10, 9999, 3, 0))) << "an unknown item";
    EXPECT_EQ(unit.GetItemCount(), 1u);
    ASSERT_TRUE(Apply(BuildPackUnitItemRemove(packet, 10, 2)));
    EXPECT_EQ(unit.GetItem(2), nullptr);
}

TEST_F(WorldPackets, AReplacementByAnUnknownTemplateEndsWithTheOldUnitGone) {
    Create(kGood, 10, kSoldier, kHome);
    kaNetPacket packet;
    // The old unit goes first and the new one is made afterwards, so an unknown template leaves
    // neither. The packet still counts as applied, and the cell must read 0 once the unit is gone.
    EXPECT_TRUE(Apply(BuildPackUnitReplace(packet, 10, kEvil, 9999, {kHome.x, kHome.y}, 50, 0, 0)));
    EXPECT_EQ(Session().FindUnit(10), nullptr);
    EXPECT_EQ(Seen(kHome), 0);

    // No unit 11 exists beforehand: a replacement whose old unit is missing still creates the new
    // one, with the owner from the packet.
    EXPECT_TRUE(Apply(BuildPackUnitReplace(packet, 11, kEvil, kThug, {kHome.x, kHome.y}, 50, 0, 0)));
    ASSERT_NE(Session().FindUnit(11), nullptr);
    EXPECT_EQ(Session().FindUnit(11)->GetOwner(), kEvil);
}

TEST_F(WorldPackets, ARemodelToAnUnknownTemplateKeepsTheBuildingAsItWas) {
    kaRenderableUnit& building = Create(kGood, 20, kBuilding, kHome);
    // The template is compared by pointer. Unlike a replacement, a failed remodel must not remove
    // the unit, so the reference to the building is still used after the packet.
    const kaUnitTemplate* before = building.GetTemplate();
    kaNetPacket packet;
    EXPECT_TRUE(Apply(BuildPackUnitUpgrade(packet, 2, 20, kGood, 9999, {kHome.x, kHome.y}, 500, 0, 0, -1)));
    EXPECT_EQ(building.GetTemplate(), before);
}

TEST_F(WorldPackets, ACancelledRepairLetsTheBuildingBeRepairedAgain) {
    kaRenderableUnit& building = Create(kGood, 20, kBuilding, kHome);
    kaNetPacket packet;
    // This packet is written by hand and holds nothing but its type and the building's id.
    packet.Begin(PackUnitRepair);
    packet.WriteU32(20);
    ASSERT_TRUE(Apply(packet));
    EXPECT_EQ(building.GetState(), StateRepairing);
    ASSERT_TRUE(Apply(BuildPackUnitCancel(packet, 20, 20, true)));
    EXPECT_EQ(building.GetState(), 0u);
}

// What an own building finishes warms the music; another player's work leaves it as it was.
TEST_F(WorldPackets, ProductionFinishedInAnOwnBuildingRaisesTheMusic) {
    constexpr uint32_t kQueued = 0, kDone = 2;
    wkMusicPlayer* music = Session().GetMusicPlayer();
    ASSERT_NE(music, nullptr);
    // Both owners go through the same steps and both queues must empty; the music alone tells them
    // apart. The other player comes first, so a level warmed by the own building cannot mask a
    // mistake in that round.
    for (const uint8_t owner : {kEvil, kGood}) {
        // Without the cast the uint8_t would print as a character in a failure message.
        SCOPED_TRACE(int(owner));
        const uint32_t id = 20 + owner;
        // Each owner gets an id and a cell of its own, because the first building still stands in
        // the second round. The cast is needed since braces do not allow narrowing from int.
        kaRenderableUnit& building = Create(owner, id, kBuilding, {int16_t(kHome.x + 10 * owner), kHome.y});
        // The level is set back in each round so that neither result depends on the one before.
        music->SetLevel(wkMusicPlayer::kCoolLevel);
        kaNetPacket packet;
        ASSERT_TRUE(Apply(BuildPackProductionQueue(packet, kQueued, id, kSoldier, 7, -1, 10)));
        ASSERT_EQ(building.productionQueue.GetCount(), 1u);
        ASSERT_TRUE(Apply(BuildPackProductionQueue(packet, kDone, id, kSoldier, 7, 30, 0)));
        EXPECT_TRUE(building.productionQueue.IsEmpty());
        EXPECT_EQ(music->GetLevel(), owner == kGood ? wkMusicPlayer::kWarmLevel : wkMusicPlayer::kCoolLevel);
    }
}

// The bytes are lift, done and occupied: a unit that lands on something stands 30 units up.
TEST_F(WorldPackets, ALandingUnitComesDownOntoWhatItLandsOn) {
    kaRenderableUnit& unit = Create(kGood, 10, kSoldier, kHome);
    kaNetPacket packet;
    ASSERT_TRUE(Apply(BuildPackUnitLand(packet, 10, false, true, true)));
    EXPECT_TRUE(unit.IsLanded());
    EXPECT_EQ(unit.landingOffset, 30.0f);
    // Lifting off again must also clear the height left by the landing, or the unit would keep its
    // 30 units.
    ASSERT_TRUE(Apply(BuildPackUnitLand(packet, 10, true, false, false)));
    EXPECT_FALSE(unit.IsLanded());
    EXPECT_EQ(unit.landingOffset, 0.0f);
}

// False answers an unexpected type or a direction outside the eight ways, while ids, slots and
// templates that the client does not know give true in the tests above.
TEST_F(WorldPackets, AnUnknownTypeIsRefused) {
    kaNetPacket packet;
    packet.Begin(PackChat);
    EXPECT_FALSE(Apply(packet));
}

} // namespace
} // namespace Tests
