/*
 * Places civilians on the pavement of the good side's start block and checks when they flee, wait,
 * stand still and roam. PlaceWalker ties a walker to the map's "walk" network, whose nodes the
 * flight and the roaming use. Each test then drives the unit by ticks and judges it by its cell
 * and nodes.
 */
#include "Engine/Api/wkIMap.h"
#include "Game/Server/Units/kaServerCivilianUnit.h"
#include "Tests/Support/Simulation/UnitsTest.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

class Civilian : public UnitsTest {
protected:
    kaServerCivilianUnit& PlaceWalker(UnitCell cell) {
        auto* walker = dynamic_cast<kaServerCivilianUnit*>(&Place("CivilianMan", *good, cell));
        EXPECT_NE(walker, nullptr);
        uint32_t walk = 0;
        EXPECT_TRUE(server->GetMap()->FindRoadNetwork("walk", walk));
        walker->SetRoadNetwork(walk);
        return *walker;
    }
};

// The pavement along the avenue at x 32, in the good side's start block.
constexpr UnitCell kPavement = {27, 70};

TEST_F(Civilian, FleesAtMostOnceInTwoSecondsOfGameTime) {
    kaServerCivilianUnit& walker = PlaceWalker(kPavement);
    kaServerUnit& thug = Place("Thug", *evil, {20, 70});
    // At a tenth of a second per tick, 21 ticks make 2.1 s, just past the two seconds that the
    // limit asks for.
    Tick(21);
    EXPECT_TRUE(walker.FleeFrom(&thug));
    EXPECT_TRUE(walker.IsFleeing());
    EXPECT_FALSE(walker.FleeFrom(&thug));
    Tick(21);
    EXPECT_TRUE(walker.FleeFrom(&thug));
}

// Away from a danger on its own cell there is no direction to take; it must still find a node.
TEST_F(Civilian, ADangerOnItsOwnCellSendsItToANodeAway) {
    kaServerCivilianUnit& walker = PlaceWalker(kPavement);
    Tick(21);
    EXPECT_TRUE(walker.FleeFrom(&walker));
    const UnitCell node = server->GetMap()->GetNodeCell(walker.GetCurrentNode());
    EXPECT_GT(node.x, kPavement.x);
    EXPECT_NE(walker.GetCurrentNode(), -1);
}

TEST_F(Civilian, AWalkerWaitsBehindAWalkerInItsWayAndGoesOnWhenItHasGone) {
    kaServerCivilianUnit& walker = PlaceWalker(kPavement);
    kaServerUnit& blocker = Place("CivilianWoman", *good, {27, 67});
    // A listening civilian does not roam, so the blocker stays in the way until it is removed.
    blocker.SetState(StateListening);
    walker.SetCurrentNode(server->GetMap()->FindNearestNode(walker.GetRoadNetwork(), 27, 60));
    walker.BuildLinePath(walker.GetCell(), {27, 60}, false);
    Tick(40);
    // The walker heads from y 70 down to 60, so a y above 67 means that it still stands short of
    // the blocker.
    EXPECT_GT(walker.GetCell().y, 67);
    EXPECT_GT(walker.GetJamRounds(), 0u);
    const UnitCell waited = walker.GetCell();
    server->RemoveUnit(static_cast<int32_t>(blocker.GetId()), false);
    Tick(40);
    EXPECT_NE(walker.GetCell(), waited);
}

TEST_F(Civilian, AListeningCivilianDoesNothingOnItsOwn) {
    kaServerCivilianUnit& walker = PlaceWalker(kPavement);
    walker.SetState(StateListening);
    Tick(30);
    EXPECT_EQ(walker.GetCell(), kPavement);
}

TEST_F(Civilian, AnIdleWalkerRoamsFromNodeToNode) {
    kaServerCivilianUnit& walker = PlaceWalker(kPavement);
    Tick(100);
    EXPECT_NE(walker.GetCell(), kPavement);
    // A set previous node shows that it chose its way through the network and did not just leave
    // its cell.
    EXPECT_NE(walker.GetPreviousNode(), -1);
}

} // namespace
} // namespace Tests
