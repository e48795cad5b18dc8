// Going into buildings and vehicles and out again, buying a neutral building, the teleport scroll, and
// the turret a builder puts up.
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Server/Commands/svrUnitEnterCommand.h"
#include "Game/Server/Commands/svrUnitEnterToCommand.h"
#include "Game/Server/Commands/svrUnitLeaveCommand.h"
#include "Game/Server/Commands/svrUnitMountTurretCommand.h"
#include "Game/Server/Core/svrScheduledEventKinds.h"
#include "Game/Server/Core/svrServer.h"
#include "Tests/Game/Server/Commands/CommandFixture.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

class BuildingCommands : public CommandTest {
protected:
    // Queues the walk and then the entering. With the default template and price it is a plain
    // visit; a template id and a price turn it into a purchase.
    void Enter(kaServerUnit& unit, const kaServerUnit& target,
               int32_t templateId = svrUnitEnterCommand::kNoTemplate, float price = 0) {
        unit.QueueCommand(std::make_unique<svrUnitEnterToCommand>(unit, target.GetId(), true, 1.0f));
        unit.QueueCommand(
            std::make_unique<svrUnitEnterCommand>(unit, target.GetId(), templateId, price, 0.0f));
    }
    // The name must be in the catalogue for that side, since the result is used without a check.
    uint32_t TemplateId(const char* name, bool evilSide = false) const {
        return server->GetUnitTemplates()->FindByName(name, evilSide)->id;
    }
};

TEST_F(BuildingCommands, ASoldierWalksUpToItsOwnBuildingAndGoesIn) {
    kaServerUnit& bank = Hall("Bank", *good);
    kaServerUnit& soldier = Place("Soldier", *good, {60, 70});
    Enter(soldier, bank);
    ASSERT_TRUE(TickUntil([&] { return soldier.GetContainerId() == bank.GetId(); }));
    EXPECT_FALSE(soldier.IsOnMap());
    EXPECT_TRUE(bank.IsUnitInside(soldier.GetId()));
    EXPECT_EQ(Count(*good, PackUnitEnterBuilding), 1u);
    // The unit is inside before its command has left the queue, which takes another tick.
    Tick();
    EXPECT_EQ(soldier.GetCommandCount(), 0u);
}

TEST_F(BuildingCommands, AFullOrUnfitContainerTurnsTheUnitAway) {
    struct Case {
        const char* container;
        const char* unit;
        uint32_t message;
    };
    // The turret has room for one. A soldier finds it full and gets message 62; a medic is unfit
    // for it even when it is empty and gets 43.
    for (const Case& c : {Case{"Turret", "Soldier", 62}, Case{"Turret", "Medic", 43}}) {
        SCOPED_TRACE(c.unit);
        kaServerUnit& turret = Place(c.container, *good, {70, 70});
        PutInside(Place("Soldier", *good, {70, 70}), turret);
        // Empties the turret for the medic, so that a lack of room can't be the reason for the
        // refusal.
        if (c.message == 43)
            server->RemoveUnit(static_cast<int32_t>(turret.GetInsideUnit(0)), false);
        // Placed right beside the turret, so the entering needs no walk before it.
        kaServerUnit& unit = Place(c.unit, *good, {71, 71});
        good->Forget();
        unit.QueueCommand(std::make_unique<svrUnitEnterCommand>(unit, turret.GetId(), -1, 0.0f, 0.0f));
        Tick(2);
        EXPECT_EQ(good->Messages(), std::vector<uint32_t>{c.message});
        EXPECT_TRUE(unit.IsOnMap());
        server->RemoveUnit(static_cast<int32_t>(turret.GetId()), false);
        server->RemoveUnit(static_cast<int32_t>(unit.GetId()), false);
    }
}

// The building keeps its id, body and health; its worth grows by the price.
TEST_F(BuildingCommands, ABuilderBuysANeutralBuildingOnlyWithTheMoney) {
    ListeningPlayer& neutral = AddNeutralPlayer();
    kaServerUnit& office = Hall("NeutralOffice", neutral);
    // A value set by hand shows below that the purchase carries the health over instead of giving
    // that of a new building.
    office.SetHealth(900);
    // The id is what survives the purchase, so the building is looked up by it afterwards and the
    // first reference is left alone.
    const uint32_t officeId = office.GetId();
    kaServerUnit& builder = Place("Builder", *good, kBesideHall);
    // 100 is less than the price of 500: the builder is turned away with message 50, nothing is
    // paid, and the building stays with owner 0.
    good->SetMoney(100);
    builder.QueueCommand(
        std::make_unique<svrUnitEnterCommand>(builder, officeId, TemplateId("Office"), 500.0f, 0.0f));
    Tick();
    EXPECT_EQ(good->Messages(), std::vector<uint32_t>{50});
    EXPECT_EQ(Unit(officeId)->GetOwner(), 0u);
    EXPECT_FLOAT_EQ(good->GetMoney(), 100);
    // Now 1000 - 500 leaves 500, and the same order succeeds.
    good->SetMoney(1000);
    good->Forget();
    builder.QueueCommand(
        std::make_unique<svrUnitEnterCommand>(builder, officeId, TemplateId("Office"), 500.0f, 0.0f));
    Tick();
    kaServerUnit& bought = *Unit(officeId);
    EXPECT_EQ(bought.GetOwner(), good->GetId());
    EXPECT_EQ(bought.GetTemplate()->name, "Office");
    EXPECT_FLOAT_EQ(bought.GetHealth(), 900);
    EXPECT_FLOAT_EQ(bought.GetWorth(), 500);
    EXPECT_FLOAT_EQ(good->GetMoney(), 500);
    // The purchase also takes the builder inside.
    EXPECT_EQ(builder.GetContainerId(), officeId);
    EXPECT_EQ(good->Messages(), std::vector<uint32_t>{81});
}

TEST_F(BuildingCommands, ATeleportScrollAtTheFarEdgeKeepsTheUnitOnTheMap) {
    kaServerUnit& scroll = Place("Teleport", *good, {188, 186});
    kaServerUnit& soldier = Place("Soldier", *good, {187, 186});
    soldier.QueueCommand(std::make_unique<svrUnitEnterCommand>(soldier, scroll.GetId(), -1, 0.0f, 0.0f));
    Tick();
    // The soldier comes out 3 and 5 cells beyond the scroll, in a cell that is still on the map.
    EXPECT_EQ(soldier.GetCell(), (UnitCell{191, 191}));
}

// The first id of a dead occupant traps nobody behind it.
TEST_F(BuildingCommands, EveryoneLeavesInTurnPastTheIdsOfTheDead) {
    kaServerUnit& bank = Hall("Bank", *good);
    kaServerUnit& dead = Place("Soldier", *good, kBesideHall);
    kaServerUnit& alive = Place("Soldier", *good, kBesideHall);
    // The one that dies goes in first, so its id stands ahead of the living one's in the list.
    PutInside(dead, bank);
    PutInside(alive, bank);
    // Read before the removal, after which the reference is no longer valid.
    const uint32_t deadId = dead.GetId();
    server->RemoveUnit(static_cast<int32_t>(deadId), true);
    // With kNoUnit the order is meant for all occupants, not for a single one.
    bank.QueueCommand(std::make_unique<svrUnitLeaveCommand>(bank, false, svrUnitBaseCommand::kNoUnit, false));
    ASSERT_TRUE(TickUntil([&] { return bank.GetCommandCount() == 0; }, 10));
    EXPECT_TRUE(alive.IsOnMap());
    // The dead soldier's id has to be gone from the list as well, not just passed over.
    EXPECT_EQ(bank.GetInsideCount(), 0u);
}

// A leave for one occupant that has to wait for the landing lets out that one only.
TEST_F(BuildingCommands, ALeaveForOneOccupantWaitsAndLetsOutOnlyIt) {
    kaServerUnit& helicopter = Place("Helicopter", *good, {70, 70});
    kaServerUnit& first = Place("Soldier", *good, {70, 70});
    kaServerUnit& second = Place("Soldier", *good, {70, 70});
    PutInside(first, helicopter);
    PutInside(second, helicopter);
    // Names the second occupant, so that letting out whoever is first in the list would show.
    helicopter.QueueCommand(std::make_unique<svrUnitLeaveCommand>(helicopter, false, second.GetId(), false));
    // The helicopter is still in the air, so the command stays queued and keeps its choice of
    // occupant until the landing.
    Tick(3);
    EXPECT_FALSE(second.IsOnMap());
    helicopter.SetLanded(true);
    Tick(5);
    EXPECT_TRUE(second.IsOnMap());
    EXPECT_FALSE(first.IsOnMap());
    EXPECT_EQ(helicopter.GetCommandCount(), 0u);
}

// A recruiter's inside list holds the units it works on, which its death must not move or hurt.
TEST_F(BuildingCommands, ADyingRecruiterLetsNobodyOut) {
    kaServerUnit& preacher = Place("Preacher", *good, {60, 70});
    kaServerUnit& walker = Place("Soldier", *evil, {66, 70});
    // The walker is listed as inside although it stands on the map at its own cell, unlike the
    // occupant of a building.
    preacher.AddInsideUnit(walker.GetId());
    server->ScheduleEvent(
        std::make_unique<svrScheduledEvent_KillUnit>(static_cast<int32_t>(preacher.GetId()), -1, false));
    // Neither cell nor health may change: letting the walker out would move it to the preacher,
    // and treating it as an occupant of a wreck would hurt it.
    EXPECT_EQ(walker.GetCell(), (UnitCell{66, 70}));
    EXPECT_FLOAT_EQ(walker.GetHealth(), walker.GetTemplate()->hitPoints);
    EXPECT_EQ(preacher.GetInsideCount(), 1u);
}

// A refused turret ends at once with its reason; it is neither announced as built nor as interrupted.
TEST_F(BuildingCommands, AnUnpaidTurretIsNeitherBuiltNorAnnounced) {
    kaServerUnit& builder = Place("Builder", *good, {60, 70});
    good->SetMoney(10);
    builder.QueueCommand(std::make_unique<svrUnitMountTurretCommand>(builder, UnitCell{61, 70}, 100.0f, 0.0f,
                                                                     "MountTurret", "Turret"));
    Tick(3);
    EXPECT_EQ(good->Messages(), std::vector<uint32_t>{50});
    EXPECT_FLOAT_EQ(good->GetMoney(), 10);
    // The builder is the one unit left, so no turret was created along the way.
    EXPECT_EQ(good->GetUnits().size(), 1u);
}

// A turret cell inside a building, or one where another builder stands, is refused at once too.
TEST_F(BuildingCommands, ATurretOnATakenCellIsNeitherBuiltNorAnnounced) {
    struct Case {
        UnitCell builder, cell;
        bool otherBuilderThere;
        std::vector<uint32_t> messages;
    };
    // The first cell lies inside the hall and gives message 42. On the second stands another
    // builder, which gives 37 and then 42.
    const Case cases[] = {
        {kBesideHall, {46, 45}, false, {42}},
        {{60, 80}, {62, 80}, true, {37, 42}},
    };
    // Enough for the price of 100, so that money can't be the reason for a refusal.
    good->SetMoney(1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell.x);
        kaServerUnit& builder = Place("Builder", *good, c.builder);
        if (c.otherBuilderThere)
            Place("Builder", *good, c.cell);
        // Counted after the builders are placed, so a turret would be the only thing to raise it.
        const size_t units = good->GetUnits().size();
        good->Forget();
        builder.QueueCommand(std::make_unique<svrUnitMountTurretCommand>(builder, c.cell, 100.0f, 0.0f,
                                                                         "MountTurret", "Turret"));
        Tick(3);
        EXPECT_EQ(good->Messages(), c.messages);
        EXPECT_FLOAT_EQ(good->GetMoney(), 1000);
        EXPECT_EQ(good->GetUnits().size(), units);
        EXPECT_TRUE(builder.IsOnMap());
    }
}

TEST_F(BuildingCommands, ABuilderPutsUpATurretThatStandsFinishedWhenTheTimeIsUp) {
    kaServerUnit& builder = Place("Builder", *good, {60, 70});
    good->SetMoney(1000);
    builder.QueueCommand(std::make_unique<svrUnitMountTurretCommand>(builder, UnitCell{62, 70}, 100.0f, 1.0f,
                                                                     "MountTurret", "Turret"));
    // No tick has passed yet: the turret is created and paid for as soon as the command is queued,
    // which leaves 1000 - 100 = 900.
    ASSERT_EQ(good->GetUnits().size(), 2u);
    kaServerUnit* turret = nullptr;
    // The player has two units, so the one that is not the builder is the turret.
    for (const auto& [id, unit] : good->GetUnits())
        if (unit != &builder)
            turret = unit;
    EXPECT_EQ(turret->GetState(), StateMounting);
    EXPECT_FLOAT_EQ(good->GetMoney(), 900);
    // The builder stays on the map while it works, although its container id is set for that time.
    EXPECT_TRUE(builder.IsOnMap());
    ASSERT_TRUE(TickUntil([&] { return builder.GetCommandCount() == 0; }, 20));
    EXPECT_EQ(turret->GetState(), StateIdle);
    // The finished work must release the builder again, or it would go on counting as contained.
    EXPECT_EQ(builder.GetContainerId(), kaBaseUnit::kNoId);
    EXPECT_EQ(good->Messages(), std::vector<uint32_t>{79});
}

// The builder whose work is cut short says so and is its own unit again, free to use its abilities.
TEST_F(BuildingCommands, AnInterruptedTurretSetsTheBuilderFree) {
    kaServerUnit& builder = Place("Builder", *good, {60, 70});
    good->SetMoney(1000);
    // The time of 5 is long enough that the work is still going on after three ticks.
    builder.QueueCommand(std::make_unique<svrUnitMountTurretCommand>(builder, UnitCell{62, 70}, 100.0f, 5.0f,
                                                                     "MountTurret", "Turret"));
    Tick(3);
    // Makes sure that the builder is really bound to its work, without which the release below
    // would prove nothing.
    ASSERT_NE(builder.GetContainerId(), kaBaseUnit::kNoId);
    // Clearing the queue interrupts the command at once: message 76 and the release come without
    // another tick.
    builder.ClearCommands();
    EXPECT_EQ(good->Messages(), std::vector<uint32_t>{76});
    EXPECT_EQ(builder.GetContainerId(), kaBaseUnit::kNoId);
}

} // namespace
} // namespace Tests
