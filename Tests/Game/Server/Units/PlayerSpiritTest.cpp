// The spirit of a side at work: units that change side by their spirit, the special unit of a very
// high average, and the widow that a dead soldier leaves.
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Commands/svrUnitRecruitCommand.h"
#include "Game/Server/Core/svrScheduledEventKinds.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrAIPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Support/Simulation/UnitsTest.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

// A pilgrim joins a side as a believer; a loner's base type names no template, so it has nothing to
// become when it turns neutral. The chapel is where the side's special units appear, and a conscript
// counts as a soldier when he dies.
constexpr const char* kTemplates = R"(
    <unit name="Pilgrim" id="490" unit_name="Pilgrim">
        <model name="civilian_man"/>
        <stats><hp value="40"/><spirit value="50"/></stats>
        <upgrades><upgrade to="Believer"/></upgrades>
        <ai><behaviour type="civilian"/></ai>
        <base type="Pilgrim" cat="Pedestrian"/>
    </unit>
    <unit name="Believer" id="491" unit_name="Believer">
        <model name="soldier"/>
        <stats><hp value="60"/><spirit value="70"/></stats>
        <base type="Pilgrim" cat="Infantry"/>
    </unit>
    <unit name="Loner" id="492" unit_name="Loner">
        <model name="soldier"/>
        <stats><hp value="60"/><spirit value="80"/></stats>
        <base type="Wanderer" cat="Infantry"/>
    </unit>
    <unit name="Chapel" id="493" unit_name="Chapel">
        <model name="townhouse"/>
        <stats><hp value="500"/></stats>
        <base type="Religious" cat="Church"/>
    </unit>
    <unit name="Conscript" id="497"><model name="soldier"/><stats><hp value="60"/><spirit value="80"/></stats>
        <base type="Conscript" cat="Soldier"/></unit>
)";

// Adds the templates above and a computer player with id 0 that owns the neutral units. The tests
// set a unit's spirit, let ticks pass and look at what the sides then own.
class PlayerSpirit : public UnitsTest {
protected:
    PlayerSpirit() : UnitsTest(MoreTemplates{kTemplates}) {
        auto spawner = std::make_unique<svrAIPlayer>(*server, 0, true);
        // The pointer is taken before the move below, which hands the player to the server; from
        // then on it is only borrowed.
        population = spawner.get();
        EXPECT_TRUE(server->PutPlayer(std::move(spawner)));
        population->EnterGame();
    }
    // Counts by the base type of the template and not by its name, so differently named templates
    // of one base type are counted together.
    uint32_t CountOf(const svrPlayer& player, const std::string& baseType) const {
        uint32_t count = 0;
        for (const auto& [id, unit] : player.GetUnits())
            count += unit->GetTemplate()->baseType == baseType ? 1 : 0;
        return count;
    }

    svrAIPlayer* population = nullptr;
};

TEST_F(PlayerSpirit, ANeutralBroughtToSixtyByAGoodRecruiterJoinsWithMessageEighty) {
    kaServerUnit& pilgrim = Place("Pilgrim", *population, {60, 70});
    const auto id = static_cast<int32_t>(pilgrim.GetId());
    pilgrim.SetRecruiter(good->GetId());
    // ChangeSpirit takes the new value and not a difference: the pilgrim goes from its template's
    // 50 to exactly the 60 at which a neutral joins. The second argument is the player who caused
    // it.
    pilgrim.ChangeSpirit(60, good->GetId());
    Tick(2);
    // Looked up again by id, which stays the same while the owner and the template change.
    kaServerUnit& believer = *server->GetUnit(id);
    EXPECT_EQ(believer.GetOwner(), good->GetId());
    EXPECT_EQ(believer.GetTemplate()->name, "Believer");
    EXPECT_EQ(believer.GetConvertedBy(), good->GetId());
    const std::vector<uint32_t> messages = good->Messages();
    // Searched for in the list, since other messages may arrive in the same ticks.
    EXPECT_NE(std::find(messages.begin(), messages.end(), 80u), messages.end());
    EXPECT_EQ(good->GetStatistics().numRecruited, 1u);
}

TEST_F(PlayerSpirit, ARecruiterBringsANeutralToSixtyAndItChangesSideWithMessageEighty) {
    kaServerUnit& preacher = Place("Preacher", *good, {60, 70});
    kaServerUnit& walker = Place("CivilianMan", *population, {64, 70});
    const auto id = static_cast<int32_t>(walker.GetId());
    walker.SetSpirit(50);
    // The walker must be inside before the command is queued, because a command for an idle unit
    // starts at once.
    preacher.AddInsideUnit(walker.GetId());
    preacher.QueueCommand(
        std::make_unique<svrUnitRecruitCommand>(preacher, walker.GetId(), "Recruit", 5, 500));
    // The unit is fetched by its id on each tick, so the check does not depend on a reference from
    // before the change.
    ASSERT_TRUE(TickUntil([&] { return server->GetUnit(id)->GetOwner() == good->GetId(); }));
    const kaServerUnit& volunteer = *server->GetUnit(id);
    EXPECT_EQ(volunteer.GetTemplate()->name, "Volunteer");
    EXPECT_EQ(volunteer.GetConvertedBy(), good->GetId());
    const std::vector<uint32_t> messages = good->Messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), 80u), messages.end());
    EXPECT_EQ(good->GetStatistics().numRecruited, 1u);
}

TEST_F(PlayerSpirit, AUnitWhoseRecruiterIsItsOwnerStays) {
    kaServerUnit& pilgrim = Place("Pilgrim", *population, {60, 70});
    // Spirit 70 is above the joining value of 60, but the id 0 is the population's own, so there
    // is no other side to join.
    pilgrim.ChangeSpirit(70, 0);
    Tick(3);
    EXPECT_EQ(pilgrim.GetOwner(), population->GetId());
    EXPECT_EQ(server->GetScheduledEvents().GetCount(), 0u);
}

// Without a template to become, the change could never happen; it must not leave an event, a loss
// and points behind on every tick.
TEST_F(PlayerSpirit, AUnitWithNothingToBecomeStaysWithoutAnEventOrALoss) {
    kaServerUnit& loner = Place("Loner", *good, {60, 70});
    loner.ChangeSpirit(50, evil->GetId());
    // Read after the spirit change, so only points given during the ticks below would make a
    // difference.
    const int32_t evilScore = evil->GetScoreAbs();
    Tick(10);
    EXPECT_EQ(loner.GetOwner(), good->GetId());
    EXPECT_EQ(server->GetScheduledEvents().GetCount(), 0u);
    EXPECT_EQ(good->GetStatistics().lostUnits, 0u);
    EXPECT_EQ(evil->GetScoreAbs(), evilScore);
}

// The shipped special units keep the next decision away for 90 s or more.
TEST_F(PlayerSpirit, AHighAverageCallsASpecialUnitByTheChapelAndALowerOneSendsItAway) {
    // The chapel stands far from the loner, so the place where the special unit appears tells
    // which of the two it came by.
    kaServerUnit& chapel = Place("Chapel", *good, {100, 20});
    chapel.SetStatic(true);
    kaServerUnit& loner = Place("Loner", *good, {60, 70});
    // The loner carries the side's average here, as the chapel's template sets no spirit.
    loner.ChangeSpirit(95, 0);
    good->SetSpecStatus(1);
    const auto specials = [&] { return CountOf(*good, "Special") + CountOf(*good, "Divine"); };
    // 590 ticks are 59 s, one second short of the first minute, so no special unit may be there
    // yet.
    Tick(590);
    EXPECT_EQ(specials(), 0u) << "the first minute's countdown";
    ASSERT_TRUE(TickUntil([&] { return specials() == 1; }, 200));
    for (const auto& [id, unit] : good->GetUnits())
        if (unit->GetTemplate()->baseType == "Special" || unit->GetTemplate()->baseType == "Divine") {
            // Within 10 cells each way, that is x 90 to 110 and y 10 to 30.
            EXPECT_LE(std::abs(unit->GetCell().x - 100), 10);
            EXPECT_LE(std::abs(unit->GetCell().y - 20), 10);
        }
    loner.ChangeSpirit(85, 0);
    // The average is lower now, but 850 ticks are 85 s, still within the 90 s for which the
    // arrival holds off the next decision.
    Tick(850);
    EXPECT_EQ(specials(), 1u) << "the countdown of the unit that came";
    ASSERT_TRUE(TickUntil([&] { return specials() == 0; }, 400));
}

TEST_F(PlayerSpirit, WithoutAChapelTheAverageCallsNobody) {
    Place("Loner", *good, {60, 70}).ChangeSpirit(95, 0);
    good->SetSpecStatus(1);
    // The chapel test has its special unit after at most 590 + 200 = 790 ticks, so 900 leave
    // enough time for one to come if the chapel were not needed.
    Tick(900);
    EXPECT_EQ(CountOf(*good, "Special") + CountOf(*good, "Divine"), 0u);
}

// The shipped widow comes with a chance of 30 in 100, the orphan after her with 40.
TEST_F(PlayerSpirit, DeadSoldiersLeaveWidowsAndOrphansInTheWidowZone) {
    good->SetWidowZone({60, 80}, {70, 90});
    // Ten deaths at 30 in 100 make at least one widow very likely: 1 - 0.7^10 is about 0.97.
    for (int16_t i = 0; i < 10; ++i) {
        // The soldiers die at x 40 to 49, outside the zone, so a successor left at the place of
        // death would be caught below.
        kaServerUnit& conscript = Place("Conscript", *good, {static_cast<int16_t>(40 + i), 70});
        server->ScheduleEvent(
            std::make_unique<svrScheduledEvent_KillUnit>(static_cast<int32_t>(conscript.GetId()), -1, false));
        // Lets the death and what follows from it finish before the next soldier is placed.
        Tick(2);
    }
    EXPECT_GT(CountOf(*good, "Widow"), 0u);
    EXPECT_EQ(CountOf(*good, "Conscript"), 0u);
    // With the conscripts gone, the units left are those that came after the deaths, and each must
    // stand in the zone, its edges included.
    for (const auto& [id, unit] : good->GetUnits()) {
        const UnitCell c = unit->GetCell();
        EXPECT_TRUE(c.x >= 60 && c.x <= 70 && c.y >= 80 && c.y <= 90) << unit->GetTemplate()->name;
    }
}

TEST_F(PlayerSpirit, WithoutAWidowZoneADeadSoldierLeavesNobody) {
    kaServerUnit& conscript = Place("Conscript", *good, {60, 70});
    server->ScheduleEvent(
        std::make_unique<svrScheduledEvent_KillUnit>(static_cast<int32_t>(conscript.GetId()), -1, false));
    Tick(3);
    EXPECT_TRUE(good->GetUnits().empty());
}

} // namespace
} // namespace Tests
