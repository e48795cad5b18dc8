// A unit handed to a player of another side, as a map's scripted side hands over its people when the
// mission says so, fights for that side.
#include "Game/Server/Core/svrServer.h"
#include "Tests/Support/Simulation/UnitsTest.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

class HandOver : public UnitsTest {
protected:
    void SetUp() override {
        auto held = std::make_unique<ListeningPlayer>(*server, 3, SideNeutral);
        keepers = held.get();
        ASSERT_TRUE(server->PutPlayer(std::move(held)));
    }
    ListeningPlayer* keepers = nullptr;
};

TEST_F(HandOver, AUnitHandedAcrossSidesTakesItsNewSideAndShootsOnlyItsEnemies) {
    kaServerUnit& freed = Place("Volunteer", *keepers, {65, 70});
    // West of it in sector order, and nearer: a warden of its new side; the enemy stands east.
    Place("Soldier", *good, {61, 70});
    const kaServerUnit& thug = Place("Thug", *evil, {69, 71});
    server->ScheduleChangeUnit(static_cast<int32_t>(freed.GetId()), good->GetId());
    Tick();
    ASSERT_EQ(freed.GetOwner(), good->GetId());
    EXPECT_EQ(freed.GetSide(), SideGood);
    freed.ChangeAggressive(true); // the stance that the player switches on
    ASSERT_TRUE(TickUntil([&] { return freed.GetCurrentCommandType() == UnitCommandType::Shoot; }, 20));
    EXPECT_EQ(freed.GetShootTarget(), static_cast<int32_t>(thug.GetId()));
}

} // namespace
} // namespace Tests
