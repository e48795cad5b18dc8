// The orders that send a unit against or into another, over the wire: attack, enter and leave, and what
// they may not do to another player's units.
#include "RequestFixture.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

namespace {

using Tests::TestClient;

constexpr UnitCell kOpenGround{60, 70};

class UnitOrders : public Tests::RequestFixture {
protected:
    static kaNetPacket Enter(uint32_t unit, uint8_t sender, uint32_t target) {
        kaNetPacket packet;
        packet.Begin(PackUnitEnterRequest);
        packet.WriteU32(unit);
        packet.WriteU8(sender);
        packet.WriteU32(target);
        packet.WriteU8(1);
        packet.WriteU8(0);
        return packet;
    }

    static kaNetPacket Leave(uint32_t unit, uint32_t occupant) {
        kaNetPacket packet;
        packet.Begin(PackUnitLeaveRequest);
        packet.WriteU32(unit);
        packet.WriteU8(0);
        packet.WriteU32(occupant);
        return packet;
    }

    static kaNetPacket Attack(uint32_t unit, uint32_t target, bool replace) {
        kaNetPacket packet;
        packet.Begin(PackUnitAttackRequest);
        packet.WriteU32(unit);
        packet.WriteU32(target);
        packet.WriteU8(replace ? 1 : 0);
        return packet;
    }

    uint8_t SenderId() const { return static_cast<uint8_t>(sender->GetId()); }
};

// Boarding another player's aircraft in flight neither grounds it nor drops its orders.
TEST_F(UnitOrders, AnotherPlayersAircraftDoesNotComeDownForAnEnterOrder) {
    // The other side has no aircraft of its own in the catalogue; it is given the good side's.
    const uint32_t model = Server().GetUnitTemplates()->FindByName("Helicopter", false)->id;
    kaServerUnit& helicopter =
        *Unit(static_cast<uint32_t>(otherPlayer->CreateUnit(model, 90, 90, -1, 0, -1, 0, 0, -1, -1, 3, 3)));
    helicopter.SetLanded(false);
    kaServerUnit& soldier = Place("Soldier", *senderPlayer, kOpenGround);
    Request(*other, [&] {
        kaNetPacket move;
        move.Begin(PackUnitMoveRequest);
        move.WriteU32(helicopter.GetId());
        move.WriteU8(1);
        move.WriteU8(0);
        move.WritePoint({150, 150});
        move.WriteU8(0);
        move.WriteU16(1);
        return move;
    }());
    const uint32_t orders = helicopter.GetCommandCount();
    ASSERT_GT(orders, 0u);
    Request(*sender, Enter(soldier.GetId(), SenderId(), helicopter.GetId()));
    EXPECT_EQ(helicopter.GetCommandCount(), orders);
    EXPECT_NE(helicopter.GetCurrentCommandType(), UnitCommandType::Land);
    EXPECT_GT(soldier.GetCommandCount(), 0u) << "the soldier still walks up to it";
}

// An own aircraft in the air comes down for a unit that asks to board it, which gets in once it has landed.
TEST_F(UnitOrders, AnOwnAircraftInTheAirLandsForAUnitThatAsksToBoardItAndTakesItIn) {
    kaServerUnit& helicopter = Place("Helicopter", *senderPlayer, {90, 90});
    helicopter.SetLanded(false);
    kaServerUnit& soldier = Place("Soldier", *senderPlayer, {84, 90});
    Request(*sender, Enter(soldier.GetId(), SenderId(), helicopter.GetId()));
    EXPECT_EQ(helicopter.GetCurrentCommandType(), UnitCommandType::Land);
    Tick(20);
    EXPECT_FALSE(helicopter.IsLanded());
    EXPECT_EQ(soldier.GetContainerId(), kaBaseUnit::kNoId) << "nobody boards an aircraft in the air";
    for (int tick = 0; tick < 100 && soldier.GetContainerId() == kaBaseUnit::kNoId; ++tick)
        Tick();
    EXPECT_TRUE(helicopter.IsLanded());
    EXPECT_EQ(soldier.GetContainerId(), helicopter.GetId());
    EXPECT_FALSE(soldier.IsOnMap());
}

// A unit whose inside list holds the units it works on, not occupants, lets nobody out.
TEST_F(UnitOrders, OnlyBuildingsAndVehiclesLetUnitsOut) {
    kaServerUnit& soldier = Place("Soldier", *senderPlayer, kOpenGround);
    kaServerUnit& worked = *Unit(foreignUnit);
    const UnitCell before = worked.GetCell();
    soldier.AddInsideUnit(worked.GetId());
    Request(*sender, Leave(soldier.GetId(), worked.GetId()));
    Tick(5);
    EXPECT_EQ(soldier.GetCommandCount(), 0u);
    EXPECT_EQ(worked.GetCell(), before);
    EXPECT_TRUE(worked.IsOnMap());
}

// An order counts for its unit's owner, but an attack on itself is no order.
TEST_F(UnitOrders, AnAttackOnItselfIsIgnoredAndNotCounted) {
    kaServerUnit& soldier = Place("Soldier", *senderPlayer, kOpenGround);
    const uint32_t counted = senderPlayer->GetStatistics().apmAvg;
    Request(*sender, Attack(soldier.GetId(), soldier.GetId(), true));
    EXPECT_EQ(senderPlayer->GetStatistics().apmAvg, counted);
    EXPECT_EQ(soldier.GetCommandCount(), 0u);
    Request(*sender, Attack(soldier.GetId(), foreignUnit, true));
    EXPECT_EQ(senderPlayer->GetStatistics().apmAvg, counted + 1);
    EXPECT_EQ(soldier.GetCurrentCommandType(), UnitCommandType::Shoot);
}

TEST_F(UnitOrders, AUnitInsideAnotherTakesNoAttackOrEnterOrder) {
    kaServerUnit& car = Place("WatchCar", *senderPlayer, {80, 80});
    kaServerUnit& soldier = Place("Soldier", *senderPlayer, kOpenGround);
    PutInside(soldier, car);
    Request(*sender, Attack(soldier.GetId(), foreignUnit, true));
    Request(*sender, Enter(soldier.GetId(), SenderId(), car.GetId()));
    EXPECT_EQ(soldier.GetCommandCount(), 0u);
}

// An aircraft that lands keeps its landing even under an attack order that would replace its queue.
TEST_F(UnitOrders, AnAircraftThatLandsIgnoresAnAttackOrder) {
    kaServerUnit& helicopter = Place("Helicopter", *senderPlayer, {90, 90});
    helicopter.SetLanded(false);
    Request(*sender, Leave(helicopter.GetId(), kaBaseUnit::kNoId));
    ASSERT_EQ(helicopter.GetState(), StateManoeuvring) << "it comes down to let its crew out";
    const uint32_t orders = helicopter.GetCommandCount();
    Request(*sender, Attack(helicopter.GetId(), foreignUnit, true));
    EXPECT_EQ(helicopter.GetCurrentCommandType(), UnitCommandType::Land);
    EXPECT_EQ(helicopter.GetCommandCount(), orders);
}

} // namespace
