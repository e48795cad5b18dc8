/*
 * Checks how the server keeps track of players, units and scores, and the searches it runs over
 * them. Tests place units by hand, call the server directly and read the outcome from the server,
 * from the units or from the packets the players recorded. Time stands still unless a test turns a
 * tick, and scheduled events are carried out in that tick. Removing a unit or player ends the use
 * of references to it, so tests that remove one keep its id for later lookups.
 */
#include "NetworkPlayersGame.h"

#include "Game/Server/Core/svrScheduledEventKinds.h"

namespace Tests {
namespace {

using Registry = NetworkPlayersGame;

TEST_F(Registry, LooksUpPlayersByIdSideAndZone) {
    uint32_t slot = 0;
    // A failed search also writes the slot, so the caller gets kNoSlot and not the 0 it started
    // with.
    EXPECT_EQ(Server().FindPlayer(7, &slot), nullptr);
    EXPECT_EQ(slot, svrServer::kNoSlot);
    EXPECT_EQ(Server().FindPlayer(2, &slot), evil);
    EXPECT_EQ(slot, 2u);
    EXPECT_EQ(Server().FindPlayerBySide(1), good);
    evil->SetNativeZone(4);
    // With true the number is taken as a native zone: evil has id 2 but zone 4.
    EXPECT_EQ(Server().GetPlayer(4, true), evil);
    EXPECT_EQ(Server().CountNetworkPlayers(), 2);
    // Id 2 is already taken by evil, so the newcomer is refused although it asks for the other
    // side.
    EXPECT_FALSE(Server().PutPlayer(std::make_unique<RecordingPlayer>(Server(), 2, 1)));
}

TEST_F(Registry, ScoresCountAgainstTheOtherSide) {
    evil->SetScoreAbs(20);
    // Evil's 20 points are taken off the 50. Once evil has left there is nothing to subtract.
    EXPECT_EQ(Server().GetScoreAgainst(50, 1), 30);
    Server().RemovePlayer(evil);
    EXPECT_EQ(Server().GetScoreAgainst(50, 1), 50);
}

TEST_F(Registry, RecalcScoresGivesTheSoleSideWithUnitsABonus) {
    for (int16_t x = 0; x < 3; ++x)
        AddUnit("Soldier", 1, {static_cast<int16_t>(50 + 2 * x), 70});
    Server().RecalcScores();
    // The points of three soldiers with the bonus on top; evil has no units and gets neither.
    EXPECT_EQ(good->GetScoreAbs(), 103);
    EXPECT_EQ(evil->GetScoreAbs(), 0);
}

TEST_F(Registry, AUnitIsFoundByItsIdUntilItIsRemoved) {
    RecordingUnit& soldier = AddUnit("Soldier", 1, {50, 70});
    RecordingUnit& other = AddUnit("Thug", 2, {110, 110});
    const int32_t id = Id(soldier);
    EXPECT_EQ(Server().GetUnit(id), &soldier);
    EXPECT_EQ(Server().GetUnit(-1), nullptr);
    Server().RemoveUnit(id, false);
    EXPECT_EQ(Server().GetUnit(id), nullptr);
    EXPECT_EQ(good->FindUnit(id), nullptr);
    // The units that remain are told the id of the one that went, so they can let go of it.
    EXPECT_EQ(other.removedUnits, std::vector<int32_t>{id});
    // Removing an id that is already gone must do no harm.
    Server().RemoveUnit(id, false);
}

TEST_F(Registry, AUnitThatDiesInsideAContainerGivesUpItsPlace) {
    RecordingUnit& house = AddUnit("Soldier", 1, {50, 70});
    RecordingUnit& guard = AddUnit("Soldier", 1, {52, 70});
    RecordingUnit& behind = AddUnit("Soldier", 1, {54, 70});
    // The bond has two ends: the house lists the ids inside it, and the guard names the house as
    // its container. Removing the guard has to clear its entry, and the unit behind it moves up
    // from place 1 to place 0.
    house.AddInsideUnit(guard.GetId());
    house.AddInsideUnit(behind.GetId());
    guard.SetContainerId(house.GetId());
    Server().RemoveUnit(Id(guard), false);
    ASSERT_EQ(house.GetInsideCount(), 1u);
    EXPECT_EQ(house.GetInsideUnit(0), behind.GetId());
}

TEST_F(Registry, ARemovalIsToldToEveryClientAlsoForAUnitAlreadyGone) {
    RecordingUnit& soldier = AddUnit("Soldier", 1, {50, 70});
    const int32_t id = Id(soldier);
    // This call only sends the news; the unit itself stays until RemoveUnit.
    Server().NotifyUnitRemoved(false, id, false);
    kaNetPacket told = good->received.back();
    EXPECT_EQ(told.GetType(), PackUnitRemove);
    // The payload is a flag of 1 byte, an id of 4 and another flag of 1, so the owner is byte 6.
    EXPECT_EQ(told.GetPayload()[6], 1); // the owner
    Server().RemoveUnit(id, false);
    Server().NotifyUnitRemoved(true, id, false);
    // No unit is left to ask for its owner, so the packet says kNoOwner.
    EXPECT_EQ(good->received.back().GetPayload()[6], svrServer::kNoOwner);
}

TEST_F(Registry, APlayerWhoLeavesTakesItsUnitsWithIt) {
    const int32_t first = Id(AddUnit("Thug", 2, {110, 110}));
    const int32_t second = Id(AddUnit("Thug", 2, {112, 110}));
    ASSERT_TRUE(Server().RemovePlayer(evil));
    EXPECT_EQ(Server().GetUnit(first), nullptr);
    EXPECT_EQ(Server().GetUnit(second), nullptr);
    // The units are reported gone before their player is.
    EXPECT_EQ(good->Types(), (std::vector<PacketType>{PackUnitRemove, PackUnitRemove, PackPlayerLeft}));
}

TEST_F(Registry, AKillIsAcceptedOnceAndCarriedOutInTheNextEventPass) {
    RecordingUnit& thug = AddUnit("Thug", 2, {110, 110});
    const int32_t id = Id(thug);
    EXPECT_TRUE(Server().ScheduleEvent(std::make_unique<svrScheduledEvent_KillUnit>(id, -1, false)));
    // Refused because the first kill has already marked the thug as dying, although it is still in
    // the game until the tick.
    EXPECT_FALSE(Server().ScheduleEvent(std::make_unique<svrScheduledEvent_KillUnit>(id, -1, false)));
    EXPECT_TRUE(thug.IsDying());
    Server().Tick();
    EXPECT_EQ(Server().GetUnit(id), nullptr);
    // The removal is told twice: once before the tick's packet and once after it, when the event
    // pass takes the unit out.
    EXPECT_EQ(good->Types(), (std::vector<PacketType>{PackUnitRemove, PackTick, PackUnitRemove}));
}

TEST_F(Registry, GameOverInTheEventPassClosesItsPacketsWithOneMoreTick) {
    EXPECT_TRUE(Server().ScheduleEvent(std::make_unique<svrScheduledEvent_GameOver>()));
    Server().Tick();
    EXPECT_TRUE(Server().IsGameOver());
    // The event pass runs after the tick's own packet, so a second one is needed to close what the
    // pass has sent.
    EXPECT_EQ(good->Types(), (std::vector<PacketType>{PackTick, PackTick}));
    EXPECT_EQ(Server().GetGameStatsTimer().GetSpeed(), 0.0);
}

TEST_F(Registry, CiviliansWithinTwentyCellsOfAnAttackRunFromTheAttacker) {
    RecordingUnit& attacker = AddUnit("Thug", 2, {100, 100});
    // 19 cells from the attacker, inside the range. The other civilian stands at exactly 20 and
    // must not run, so the limit itself is outside.
    RecordingUnit& close = AddUnit("CivilianMan", 0, {119, 100});
    RecordingUnit& edge = AddUnit("CivilianWoman", 0, {120, 100});
    RecordingUnit& soldier = AddUnit("Soldier", 1, {101, 100});
    // Only the class decides who flees: the soldier is one cell away from the attacker and stays.
    close.unitClass = edge.unitClass = ServerUnitClass::Civilian;
    EXPECT_TRUE(Server().NotifyUnitAttack(Id(attacker), Id(soldier), {101, 100}));
    EXPECT_EQ(close.fledFrom, std::vector<int32_t>{Id(attacker)});
    EXPECT_TRUE(edge.fledFrom.empty());
    EXPECT_TRUE(soldier.fledFrom.empty());
    EXPECT_EQ(good->Count(PackUnitAttack), 1u);
    EXPECT_FALSE(Server().NotifyUnitAttack(-1, Id(soldier), {101, 100}));
}

TEST_F(Registry, TheNearestUnitOfATemplateIsTheFirstInIdOrderOnATie) {
    // This soldier at x = 60 and the next at x = 40 are both 10 cells from the search point, so
    // the one made first wins. The thug is only one cell away but has the wrong template.
    const int32_t near = Id(AddUnit("Soldier", 1, {60, 70}));
    AddUnit("Soldier", 1, {40, 70});
    AddUnit("Thug", 1, {51, 70});
    EXPECT_EQ(Id(*Server().FindNearestUnitByTemplate("Soldier", {50, 70}, 1000, 1, false)), near);
    // Ten cells away is too far for a limit of 100 but not for 1000, so the limit is not a plain
    // number of cells.
    EXPECT_EQ(Server().FindNearestUnitByTemplate("Soldier", {50, 70}, 100, 1, false), nullptr);
    EXPECT_EQ(Server().FindNearestUnitByTemplate("Soldier", {50, 70}, 1000, 2, false), nullptr);
}

TEST_F(Registry, TheLineOfFireEndsAtTheTargetOrAtTheFirstBlockedCell) {
    RecordingUnit& shooter = AddUnit("Soldier", 1, {50, 70});
    RecordingUnit& beside = AddUnit("Thug", 2, {51, 70});
    EXPECT_TRUE(Server().IsPathClear(shooter, beside, 0));
    RecordingUnit& far = AddUnit("Thug", 2, {179, 70});
    // A range of 0 sets no limit, so what stops this line is a blocked cell on the way and not the
    // distance.
    EXPECT_FALSE(Server().IsPathClear(shooter, far, 0));
    RecordingUnit& inRange = AddUnit("Thug", 2, {60, 70});
    // The target is 10 cells away, within 20 but beyond 5.
    EXPECT_TRUE(Server().IsPathClear(shooter, inRange, 20));
    EXPECT_FALSE(Server().IsPathClear(shooter, inRange, 5));
}

// The wall of test.xml at x = 120 runs from y = 8 to 23; a ring of wall encloses (131..139, 7..15).
TEST_F(Registry, TheLineOfFireIsCutByAWallOnEitherAxisAndSlope) {
    struct Case {
        UnitCell from;
        UnitCell to;
        bool clear;
    };
    // The line from (115,10) to (125,14) meets x = 120 at y = 12, inside the wall's 8 to 23. The
    // one from (115,4) to (125,7) meets it at y = 5.5 and passes above.
    const Case cases[] = {
        {{115, 15}, {125, 15}, false}, // straight across the wall
        {{125, 15}, {115, 15}, false}, // the same way back
        {{115, 10}, {125, 14}, false}, // a shallow slope, x the major axis
        {{135, 25}, {135, 11}, false}, // into the ring from below, y the major axis
        {{133, 26}, {136, 11}, false}, // a steep slope into the ring
        {{115, 26}, {125, 26}, true},  // past the wall's end
        {{115, 4}, {125, 7}, true},    // above the wall
    };
    for (const Case& line : cases) {
        SCOPED_TRACE(testing::Message()
                     << line.from.x << "," << line.from.y << " to " << line.to.x << "," << line.to.y);
        RecordingUnit& shooter = AddUnit("Soldier", 1, line.from);
        RecordingUnit& target = AddUnit("Thug", 2, line.to);
        EXPECT_EQ(Server().IsPathClear(shooter, target, 0), line.clear);
        // Both units go before the next case, so that each line is tested with its own pair alone.
        Server().RemoveUnit(Id(shooter), true);
        Server().RemoveUnit(Id(target), true);
    }
}

TEST_F(Registry, ReleasingTheServerWithPendingKillsAndUnitsInsideIsClean) {
    RecordingUnit& house = AddUnit("Soldier", 1, {50, 70});
    RecordingUnit& guard = AddUnit("Soldier", 1, {52, 70});
    house.AddInsideUnit(guard.GetId());
    guard.SetContainerId(house.GetId());
    // No tick follows, so the server is released with this kill still in its list and the guard
    // still inside the house.
    Server().ScheduleEvent(std::make_unique<svrScheduledEvent_KillUnit>(Id(guard), Id(house), false));
    Server().Release();
    // The pointer is stale after Release; clearing it keeps the fixture from using the server
    // again.
    server = nullptr;
    EXPECT_EQ(CurrentServer(), nullptr);
}

} // namespace
} // namespace Tests
