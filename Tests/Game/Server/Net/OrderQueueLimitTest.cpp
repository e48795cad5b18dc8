// A client that queues orders for one unit without end fills its queue only up to the limit; the unit
// still does what it was told first, and a replacing order empties the queue as ever.
#include "RequestFixture.h"

#include "Game/Server/Units/kaServerUnit.h"

namespace {

class OrderQueueLimit : public Tests::RequestFixture {};

TEST_F(OrderQueueLimit, QueuedOrdersStopAtTheLimitAndTheFirstStillRuns) {
    kaServerUnit& unit = *Unit(ownUnit);
    constexpr uint32_t kSent = 3 * kaServerUnit::kMaxQueuedCommands;
    for (uint32_t i = 0; i < kSent; ++i)
        sender->MoveRequest(ownUnit, {static_cast<int16_t>(40 + i % 20), 80}, i == 0);
    Tick();
    EXPECT_EQ(unit.GetCommandCount(), kaServerUnit::kMaxQueuedCommands);
    EXPECT_EQ(unit.GetMoveTarget(), (UnitCell{40, 80})) << "the first walk is under way";
    EXPECT_TRUE(sender->IsConnected());

    sender->MoveRequest(ownUnit, {70, 70}, true);
    Tick();
    EXPECT_EQ(unit.GetCommandCount(), 1u);
    EXPECT_EQ(unit.GetMoveTarget(), (UnitCell{70, 70}));
}

} // namespace
