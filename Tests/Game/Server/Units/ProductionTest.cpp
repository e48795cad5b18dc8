// A building's production queue: new units that appear beside it and run to the rally point, upgrades
// of the units inside and of the building itself, and cancelling with refunds.
#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Support/Simulation/UnitsTest.h"

namespace {

// A drill hall trains recruits (no time at all) and guards, and upgrades recruits to veterans; it can
// itself become a fort. An academy upgrades its occupants where they stand.
constexpr const char* kTemplates = R"(
    <unit name="DrillRecruit" id="46" unit_name="Recruit">
        <model name="soldier"/>
        <stats><hp value="60"/><spirit value="55"/></stats>
        <train><price value="100"/><time value="0"/></train>
        <upgrades><upgrade to="DrillVeteran"/></upgrades>
        <base type="Soldier" cat="Soldier"/>
    </unit>
    <unit name="DrillVeteran" id="47" unit_name="Veteran">
        <model name="soldier"/>
        <stats><hp value="100"/><spirit value="55"/></stats>
        <train><price value="150"/><time value="3"/><spirit_bonus value="5"/></train>
        <base type="Soldier" cat="Soldier"/>
    </unit>
    <unit name="DrillGiant" id="48" unit_name="Giant">
        <model name="soldier" sizex="2000" sizey="2000"/>
        <stats><hp value="60"/></stats>
        <train><price value="300"/><time value="0"/></train>
        <base type="Soldier" cat="Soldier"/>
    </unit>
    <unit name="DrillHall" id="96" unit_name="Drill hall">
        <model name="townhouse" sizex="30" sizey="30"/>
        <stats><hp value="60"/></stats>
        <train><price value="400"/><time value="5"/></train>
        <upgrades><upgrade to="DrillFort"/></upgrades>
        <cantrain><to name="DrillVeteran"/></cantrain>
        <canprod><prod name="DrillRecruit"/><prod name="Soldier"/></canprod>
        <ai><behaviour type="building"/></ai>
        <base type="Building" cat="Military"/>
    </unit>
    <unit name="DrillFort" id="97" unit_name="Fort">
        <model name="townhouse" sizex="30" sizey="30"/>
        <stats><hp value="100"/></stats>
        <train><price value="700"/><time value="8"/></train>
        <ai><behaviour type="building"/></ai>
        <base type="Building" cat="Military"/>
    </unit>
    <unit name="DrillAcademy" id="98" unit_name="Academy">
        <model name="townhouse" sizex="30" sizey="30"/>
        <stats><hp value="60"/></stats>
        <cantrain><to name="DrillVeteran"/></cantrain>
        <ai><behaviour type="building"/></ai>
        <base type="Building" cat="UniversalTC"/>
    </unit>
)";

// The counting house of the block at (38, 38) on the test map: cells 42..51 x 42..49.
constexpr const char* kHallMesh = "counting_house";
// Both corners belong to the building, which makes it 10 x 8 cells.
constexpr UnitCell kHallLow{42, 42}, kHallHigh{51, 49};

// The bounds are inclusive on all four sides, so a cell on the edge of the building counts as
// within it.
bool IsWithin(UnitCell cell, UnitCell low, UnitCell high) {
    return cell.x >= low.x && cell.x <= high.x && cell.y >= low.y && cell.y <= high.y;
}

// Gives the tests a building of the good side with a queue to fill, and ways to read what came of
// it: the units by template and the packets that the good player received.
class Production : public Tests::UnitsTest {
protected:
    Production() : UnitsTest(MoreTemplates{kTemplates}) {}

    uint32_t TemplateId(const char* name) const {
        // The name has to be in the catalogue, since the result is dereferenced at once.
        return server->GetUnitTemplates()->FindByName(name, false)->id;
    }

    // The building that the map placed, taken by the good side as that template.
    kaServerUnit& Hall(const char* name = "DrillHall") {
        // The first entity with the mesh is taken. The template given decides what the building
        // can do, so the same house serves as drill hall or academy.
        for (wkIEntity* entity : server->GetMap()->GetEntities())
            if (entity->GetMeshName() == kHallMesh)
                return *Unit(good->CreateUnitFromMapObject(TemplateId(name), entity, -1, 0, 0));
        // The ASSERT macros need a function that returns void, so the failure is only recorded
        // here and a placed unit gives the caller a valid reference to go on with.
        ADD_FAILURE() << "no " << kHallMesh << " on the map";
        return Place(name, *good, {0, 0});
    }

    // Puts the unit inside the building, as the enter command leaves it.
    void PutInside(kaServerUnit& unit, kaServerUnit& building) {
        // Both ends of the link are set, the building's list and the unit's container, and the
        // unit leaves the map. An upgrade queued for a unit that is not inside is dropped.
        building.AddInsideUnit(unit.GetId());
        unit.SetContainerId(building.GetId());
        unit.SetOnMap(false);
    }

    // The units of the player of that template, other than those given.
    std::vector<kaServerUnit*> UnitsOf(const char* name) const {
        // The template's name is the only filter. The tests that use this place no unit of that
        // name themselves, so what they find came out of the queue.
        std::vector<kaServerUnit*> found;
        for (const auto& [id, unit] : good->GetUnits())
            if (unit->GetTemplate()->name == name)
                found.push_back(unit);
        return found;
    }

    // The kinds of the PackProductionQueue or PackUnitUpgrade packets received.
    std::vector<uint32_t> Kinds(PacketType type) const {
        std::vector<uint32_t> kinds;
        for (const kaNetPacket& packet : good->Of(type)) {
            // The kind is the first value of the payload. The tests see 1 when an entry starts and
            // 2 when it ends, also when it ends without a unit.
            kaNetPacket read = Tests::AsReceived(packet);
            kinds.push_back(read.ReadU32());
        }
        return kinds;
    }
};

TEST_F(Production, NewUnitEntriesAreNumberedDownwardsAlsoAfterCancelling) {
    kaServerUnit& hall = Hall();
    const uint32_t guard = TemplateId("Soldier");
    // The arguments used here are the template, the time in seconds, the price, and the id of the
    // unit to upgrade or -1 for a new unit.
    EXPECT_EQ(hall.QueueProduction(guard, 20, 250, -1, kaBaseUnit::kNoCell), -2);
    EXPECT_EQ(hall.QueueProduction(guard, 20, 250, -1, kaBaseUnit::kNoCell), -3);
    EXPECT_TRUE(hall.CancelProduction(-3, false));
    // The number -3 is free again but is not given out a second time, so a late request to cancel
    // -3 cannot hit a newer entry.
    EXPECT_EQ(hall.QueueProduction(guard, 20, 250, -1, kaBaseUnit::kNoCell), -4);
    EXPECT_EQ(hall.QueueProduction(guard, 20, 250, 77, kaBaseUnit::kNoCell), 77)
        << "an upgrade keeps its unit's id";
}

TEST_F(Production, CancellingRefundsTheChosenEntryOnly) {
    kaServerUnit& hall = Hall();
    const uint32_t guard = TemplateId("Soldier");
    // The entries become -2, -3 and -4, and their prices differ so that the refund tells which one
    // was cancelled.
    hall.QueueProduction(guard, 20, 250, -1, kaBaseUnit::kNoCell);
    hall.QueueProduction(guard, 20, 300, -1, kaBaseUnit::kNoCell);
    hall.QueueProduction(guard, 20, 350, -1, kaBaseUnit::kNoCell);
    // The ticks start the first entry, so that there is one in progress to tell apart from the
    // last.
    Tick(3);
    const float money = good->GetMoney();

    // With true the id is ignored and the entry at the end goes, here -4 with its 350.
    EXPECT_TRUE(hall.CancelProduction(0, true));
    EXPECT_FLOAT_EQ(good->GetMoney(), money + 350) << "the last entry, not the one in progress";
    EXPECT_FALSE(hall.CancelProduction(-9, false));
    // Entry -2 is the one in progress and still gives back its full 250, which makes 350 + 250 =
    // 600 in all.
    EXPECT_TRUE(hall.CancelProduction(-2, false));
    EXPECT_FLOAT_EQ(good->GetMoney(), money + 600);
    ASSERT_EQ(hall.GetProduction().GetCount(), 1u);
    EXPECT_EQ(hall.GetProduction()[0].id, -3);
    // No tick has run since the running entry was cancelled, so -3 is waiting and has not started
    // yet.
    EXPECT_FALSE(hall.IsUpgrading());
    hall.CancelProduction(0, true);
    EXPECT_FALSE(hall.CancelProduction(0, true)) << "an empty queue";
}

TEST_F(Production, ATrainedUnitAppearsBesideTheBuildingAndRunsToTheRallyPoint) {
    kaServerUnit& hall = Hall();
    hall.SetRallyCell({75, 70});
    // Taken before the entry is queued: neither queueing nor finishing it may change the money.
    const float money = good->GetMoney();
    hall.QueueProduction(TemplateId("Soldier"), 1.0f, 250, -1, kaBaseUnit::kNoCell);
    Tick();
    EXPECT_TRUE(hall.IsUpgrading()) << "the building produces";
    EXPECT_EQ(Kinds(PackProductionQueue), (std::vector<uint32_t>{1}));
    // The entry takes 1.0 s, which is ten ticks of 0.1 s.
    Tick(10);

    const auto soldiers = UnitsOf("Soldier");
    ASSERT_EQ(soldiers.size(), 1u);
    const UnitCell appeared = soldiers[0]->GetCell();
    EXPECT_FALSE(server->GetMap()->IsCellBlocked(appeared.x, appeared.y));
    // The rally point (75, 70) lies beyond the corner (51, 49) on both axes. Together with the
    // next check this leaves x 52 to 54 and y 50 to 52.
    EXPECT_TRUE(appeared.x > kHallHigh.x && appeared.y > kHallHigh.y) << "on the side of the rally point";
    EXPECT_TRUE(IsWithin(appeared, kHallLow, {kHallHigh.x + 3, kHallHigh.y + 3})) << "beside the building";
    EXPECT_EQ(Kinds(PackProductionQueue), (std::vector<uint32_t>{1, 2}));
    EXPECT_TRUE(hall.GetProduction().IsEmpty());
    EXPECT_FALSE(hall.IsUpgrading());
    EXPECT_EQ(good->GetStatistics().producedNum, 1u);
    EXPECT_EQ(good->GetStatistics().numTrained, 1u);
    EXPECT_FLOAT_EQ(good->GetMoney(), money) << "the request paid, not the production";
    EXPECT_TRUE(TickUntil([&] { return soldiers[0]->GetCell() == UnitCell{75, 70}; }));
}

// A unit narrower than a cell has a half-size of 0; the search still steps and finds open ground.
TEST_F(Production, AUnitWithoutFootprintFindsRoomWithoutARallyPoint) {
    kaServerUnit& hall = Hall();
    hall.QueueProduction(TemplateId("DrillRecruit"), 0.0f, 100, -1, kaBaseUnit::kNoCell);
    Tick();
    const auto recruits = UnitsOf("DrillRecruit");
    ASSERT_EQ(recruits.size(), 1u) << "a time of 0 finishes in the first update";
    const UnitCell appeared = recruits[0]->GetCell();
    EXPECT_FALSE(IsWithin(appeared, kHallLow, kHallHigh));
    // Without a rally point any side will do, so the check takes a ring of four cells around the
    // building: x 38 to 55, y 38 to 53, without the building's own cells.
    EXPECT_TRUE(IsWithin(appeared, {kHallLow.x - 4, kHallLow.y - 4}, {kHallHigh.x + 4, kHallHigh.y + 4}));
    EXPECT_TRUE(good->Messages().empty());
}

// Nothing the size of the map finds room anywhere on it.
TEST_F(Production, AUnitWithoutRoomIsRefundedAndNeverComes) {
    kaServerUnit& hall = Hall();
    const float money = good->GetMoney();
    hall.QueueProduction(TemplateId("DrillGiant"), 0.0f, 300, -1, kaBaseUnit::kNoCell);
    Tick(2);
    // Queueing takes no money, so the refund shows here as a plain gain of 300.
    EXPECT_FLOAT_EQ(good->GetMoney(), money + 300);
    EXPECT_EQ(good->Messages(), (std::vector<uint32_t>{38}));
    EXPECT_TRUE(UnitsOf("DrillGiant").empty());
    // The clients are told of the end of the entry just as if a unit had come, which keeps their
    // view of the queue in step.
    EXPECT_EQ(Kinds(PackProductionQueue), (std::vector<uint32_t>{1, 2}));
    EXPECT_TRUE(hall.GetProduction().IsEmpty());
}

TEST_F(Production, AnUpgradeScalesAUnitsHealthAndABuildingsByTheDifference) {
    kaServerUnit& hall = Hall();
    kaServerUnit& recruit = Place("DrillRecruit", *good, {70, 70});
    // 30 of the recruit's 60 is half its health, and half of the veteran's 100 is the 50 expected
    // below. The unit must also be inside before the queue is updated.
    recruit.SetHealth(30);
    PutInside(recruit, hall);
    hall.QueueProduction(TemplateId("DrillVeteran"), 3.0f, 150, static_cast<int32_t>(recruit.GetId()),
                         kaBaseUnit::kNoCell);
    Tick();
    EXPECT_TRUE(recruit.IsTraining()) << "its upgrade has started";
    Tick(30);
    EXPECT_EQ(recruit.GetTemplate()->name, "DrillVeteran");
    EXPECT_FLOAT_EQ(recruit.GetHealth(), 50);
    // 55 from the template plus the bonus of 5.
    EXPECT_FLOAT_EQ(recruit.GetSpirit(), 60) << "the new template's spirit bonus";
    EXPECT_FLOAT_EQ(recruit.GetWorth(), 150);
    EXPECT_FALSE(recruit.IsTraining());
    EXPECT_EQ(good->GetStatistics().numTrained, 1u);
    EXPECT_EQ(good->GetStatistics().numBattleTrained, 1u);

    hall.SetHealth(30);
    // A building that is given its own id as the unit to upgrade upgrades itself.
    hall.QueueProduction(TemplateId("DrillFort"), 1.0f, 700, static_cast<int32_t>(hall.GetId()),
                         kaBaseUnit::kNoCell);
    Tick();
    EXPECT_TRUE(hall.IsWorking());
    Tick(10);
    EXPECT_EQ(hall.GetTemplate()->name, "DrillFort");
    // A building gains the difference of the maxima: 30 + (100 - 60) = 70. Scaling it like a
    // soldier would give 50.
    EXPECT_FLOAT_EQ(hall.GetHealth(), 70);
    EXPECT_FALSE(hall.IsWorking());
    EXPECT_EQ(good->GetStatistics().buildingsRemodeled, 1u);
    // One pair of start and end for the recruit, then one for the hall.
    EXPECT_EQ(Kinds(PackUnitUpgrade), (std::vector<uint32_t>{1, 2, 1, 2}));
}

TEST_F(Production, AnUpgradeWhoseUnitHasLeftIsDroppedWithoutRefund) {
    kaServerUnit& hall = Hall();
    // The recruit is left on the map and not put inside, which is how the queue sees a unit that
    // has gone out again.
    kaServerUnit& recruit = Place("DrillRecruit", *good, {70, 70});
    hall.QueueProduction(TemplateId("DrillVeteran"), 3.0f, 150, static_cast<int32_t>(recruit.GetId()),
                         kaBaseUnit::kNoCell);
    // Read after queueing, so that a refund in the tick would show. A new unit without room does
    // get its money back, an upgrade without its unit does not.
    const float money = good->GetMoney();
    Tick();
    EXPECT_TRUE(hall.GetProduction().IsEmpty());
    EXPECT_EQ(recruit.GetTemplate()->name, "DrillRecruit");
    EXPECT_FLOAT_EQ(good->GetMoney(), money);
}

TEST_F(Production, AUnitUpgradedInAUniversalTrainingCentreStaysInside) {
    kaServerUnit& academy = Hall("DrillAcademy");
    kaServerUnit& recruit = Place("DrillRecruit", *good, {70, 70});
    PutInside(recruit, academy);
    academy.QueueProduction(TemplateId("DrillVeteran"), 0.5f, 150, static_cast<int32_t>(recruit.GetId()),
                            kaBaseUnit::kNoCell);
    // The upgrade needs five ticks; the rest give the unit time to leave if it were going to.
    Tick(10);
    EXPECT_EQ(recruit.GetTemplate()->name, "DrillVeteran");
    EXPECT_TRUE(academy.IsUnitInside(recruit.GetId()));
    // The academy's category is UniversalTC, and its upgrade counts as numUpgraded. The same
    // upgrade in the Military drill hall counts as numTrained and numBattleTrained.
    EXPECT_EQ(good->GetStatistics().numUpgraded, 1u);
    EXPECT_EQ(good->GetStatistics().numTrained, 0u);
}

// A vehicle has no model on the server: its cell and footprint stand for its rectangle.
TEST_F(Production, TheExitGoalOfAVehicleLiesWithinItsFootprintWidenedByTheMargin) {
    kaServerUnit& car = Place("WatchCar", *good, {80, 80});
    EXPECT_EQ(car.ExitTarget({1, 1}), kaBaseUnit::kNoCell) << "no rally point, no exit cell";
    // Far to the right and at a smaller y, so the goal has to move up in x and down in y.
    car.SetRallyCell({200, 20});
    const UnitCell half = car.GetFootprint();
    const UnitCell goal = car.ExitTarget({1, 1});
    // Each axis goes from the centre by the half-size plus the margin towards the rally point. A
    // half-size of {2, 1} would give (83, 78).
    EXPECT_EQ(goal.x, 80 + half.x + 1);
    EXPECT_EQ(goal.y, 80 - half.y - 1);
}

} // namespace
