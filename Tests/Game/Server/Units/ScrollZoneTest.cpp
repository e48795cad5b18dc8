// Scroll zones put a scroll on the map for a side whose spirit stands at the zone's level; an evil
// side's scroll lies only for the zone's lifetime, and a pick-up at the zone arms it again.
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Support/Simulation/UnitsTest.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

// The zones are the player's own; the map's objects give them to network players only.
struct ZoneAccess : svrPlayer {
    static kaArray<ScrollZone>& Of(svrPlayer& player) { return player.*(&ZoneAccess::scrollZones); }
};

constexpr UnitCell kZoneCell = {60, 80};

class ScrollZones : public UnitsTest {
protected:
    ScrollZone& AddZone(svrPlayer& player, int32_t delay, int32_t lifetime, float threshold) {
        ScrollZone& zone = *ZoneAccess::Of(player).AppendSlot();
        zone.armed = true;
        zone.cell = kZoneCell;
        zone.delay = delay;
        zone.lifetime = lifetime;
        zone.threshold = threshold;
        return zone;
    }
    uint32_t ScrollsOf(const svrPlayer& player) const {
        uint32_t count = 0;
        for (const auto& [id, unit] : player.GetUnits())
            count += unit->GetTemplate()->isScroll && unit->GetCell() == kZoneCell ? 1 : 0;
        return count;
    }
};

TEST_F(ScrollZones, AnEvilSidesScrollLiesForTheLifetimeAndItsZoneArmsAgain) {
    Place("Thug", *evil, {120, 110}).ChangeSpirit(5, 0);
    ScrollZone& zone = AddZone(*evil, 1000, 30000, 10);
    Tick(45);
    ASSERT_EQ(ScrollsOf(*evil), 1u);
    EXPECT_FALSE(zone.armed);
    EXPECT_NE(zone.spawnedUnit, -1);
    Tick(330); // the first 4-second pass after 30 s
    EXPECT_EQ(ScrollsOf(*evil), 0u) << "gone after 30 s";
    EXPECT_TRUE(zone.armed);
    ASSERT_TRUE(TickUntil([&] { return ScrollsOf(*evil) == 1; }, 100));
}

// Good's level is 100 - spirit, so 95 is within a threshold of 10.
TEST_F(ScrollZones, AGoodSidesScrollStaysAndOnlyAPickUpArmsTheZone) {
    Place("Soldier", *good, {60, 70}).ChangeSpirit(95, 0);
    ScrollZone& zone = AddZone(*good, 1000, 30000, 10);
    Tick(45);
    ASSERT_EQ(ScrollsOf(*good), 1u);
    EXPECT_EQ(zone.spawnedUnit, -1);
    Tick(400);
    EXPECT_EQ(ScrollsOf(*good), 1u);
    EXPECT_FALSE(zone.armed);
    good->ActivateScrollZone(kZoneCell.x | (kZoneCell.y << 16));
    EXPECT_TRUE(zone.armed);
}

TEST_F(ScrollZones, NoScrollComesWhileTheSpiritIsAboveTheLevelOrTheDelayNeverEnds) {
    Place("Thug", *evil, {120, 110}).ChangeSpirit(50, 0);
    AddZone(*evil, 1000, 30000, 10);
    Place("Soldier", *good, {60, 70}).ChangeSpirit(95, 0);
    AddZone(*good, -1, 30000, 10); // armed at 0 plus 2^32 - 1 ms
    Tick(100);
    EXPECT_EQ(ScrollsOf(*evil), 0u);
    EXPECT_EQ(ScrollsOf(*good), 0u);
}

} // namespace
} // namespace Tests
