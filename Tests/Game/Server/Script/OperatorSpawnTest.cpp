/*
 * Checks the operators that add units to the map or pass them to another player, by counting a
 * player's units before and after a run. The first fixture uses the ordinary test map and adds a
 * population player, since create_unit gives its units to slot 0. The second replaces the server
 * with one on a map of scripted sides, whose units react to named events. There the level and the
 * game must have started before an action runs.
 */
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrAIPlayer.h"
#include "Game/Server/Players/svrDummyPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Game/Server/Script/OperatorTest.h"

namespace Tests {
namespace {

// The test map with a population player in slot 0 beside the good and evil listeners.
class Spawn : public OperatorTest {
protected:
    void SetUp() override {
        auto owned = std::make_unique<ListeningPlayer>(Server(), 0, SideNeutral);
        population = owned.get();
        ASSERT_TRUE(Server().PutPlayer(std::move(owned)));
    }
    // The pointers belong to the player's units and are good only while those units exist.
    static std::vector<const kaServerUnit*> UnitsOf(const svrPlayer& player, const char* templateName) {
        std::vector<const kaServerUnit*> found;
        for (const auto& [id, unit] : player.GetUnits())
            if (unit->GetTemplate()->name == templateName)
                found.push_back(unit);
        return found;
    }
    // Both corners count as inside, so {140, 40} to {149, 59} covers 10 by 20 cells.
    static bool Inside(const kaServerUnit& unit, UnitCell low, UnitCell high) {
        const UnitCell c = unit.GetCell();
        return c.x >= low.x && c.x <= high.x && c.y >= low.y && c.y <= high.y;
    }

    ListeningPlayer* population = nullptr;
};

TEST_F(Spawn, CreateUnitPutsAUnitOfTheBaseTypeForThePopulationBesideTheLocalUnit) {
    kaServerUnit& soldier = Place("Soldier", *good, {50, 70});
    kaServerUnit& car = Place("WatchCar", *good, {60, 70});
    LoadOps(R"(<op type="create_unit" trigger="Unused"/>)");
    // Ten runs sample ten placements. The allowed square reaches 15 cells below the soldier's 50,
    // 70 and 14 above it, 30 cells each way.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(Run(&soldier));
    const auto made = UnitsOf(*population, "CivilianSoldier");
    ASSERT_EQ(made.size(), 10u);
    for (const kaServerUnit* unit : made)
        EXPECT_TRUE(Inside(*unit, {35, 55}, {64, 84}));
    // With the car the run succeeds but the population stays at ten. Without a local unit it also
    // succeeds, and that is reported.
    EXPECT_TRUE(Run(&car)) << "a vehicle's base type names no template";
    EXPECT_EQ(population->GetUnits().size(), 10u);
    EXPECT_TRUE(Run());
    EXPECT_EQ(Reports("svrScriptOperatorCreateUnit", 40), 1u);
}

TEST_F(Spawn, SpawnUnitsPlacesTheCountAtFreeCellsOfTheArea) {
    LoadOps(R"(<op type="spawn_units" zone_name="Plaza" unit_template="Soldier" player="1" count="3"/>)");
    EXPECT_TRUE(Run());
    const auto made = UnitsOf(*good, "Soldier");
    // Stops here on a wrong count, as the loop below would pass on an empty list.
    ASSERT_EQ(made.size(), 3u);
    for (const kaServerUnit* unit : made)
        EXPECT_TRUE(Inside(*unit, {140, 40}, {149, 59}));
}

TEST_F(Spawn, SpawnUnitsStopsTheActionForAnUnknownAreaOrTemplate) {
    struct SpawnCase {
        const char* ops;
        bool result;
        size_t reports; // of line 39, no such player
    };
    // An unknown area or template makes the action fail without this report; an unknown player is
    // reported and does not fail it. The fifth case has both faults and shows both outcomes, so
    // the missing player does not end the checks early. A negative count succeeds and places
    // nothing.
    const SpawnCase cases[] = {
        {R"(zone_name="Nowhere" unit_template="Soldier" player="1" count="3")", false, 0},
        {R"(zone_name="Plaza" unit_template="Nobody" player="1" count="3")", false, 0},
        {R"(zone_name="Plaza" unit_template="WatchCar" player="2" count="3")", false, 0},
        {R"(zone_name="Plaza" unit_template="Soldier" player="9" count="3")", true, 1},
        {R"(zone_name="Nowhere" unit_template="Soldier" player="9" count="3")", false, 1},
        {R"(zone_name="Plaza" unit_template="Soldier" player="1" count="-2")", true, 0},
    };
    for (const SpawnCase& c : cases) {
        SCOPED_TRACE(c.ops);
        LoadOps(std::string(R"(<op type="spawn_units" )") + c.ops + "/>");
        // Drops anything logged while loading, so the count covers the run alone.
        log.Clear();
        EXPECT_EQ(Run(), c.result);
        EXPECT_EQ(Reports("svrScriptOperatorSpawnUnits", 39), c.reports);
        EXPECT_TRUE(good->GetUnits().empty());
        EXPECT_TRUE(evil->GetUnits().empty());
    }
}

TEST_F(Spawn, SpawnUnitsReportsAMissingAreaNameOrCountAsItLoads) {
    // The action is not run: both reports must be there once it has loaded.
    LoadOps(R"(<op type="spawn_units"/>)");
    EXPECT_EQ(Reports("svrScriptOperatorSpawnUnits", 31), 1u);
    EXPECT_EQ(Reports("svrScriptOperatorSpawnUnits", 32), 1u);
}

// The small map of scripted sides: the population in slot 0, a good player in 1, and the sides of bot 2
// (good, with "reinforce" and "defect"), 3 (neutral) and 4 (evil, with "squeeze") in slots 2 to 4.
class ScriptedSides : public OperatorTest {
protected:
    // The old listeners belong to the released server, so their pointers are cleared with it, and
    // tests here reach players through the slots. The seed is set before the new server is made,
    // so its random draws repeat. Slots 2 to 4 are not filled by hand; the last check makes sure
    // that starting the level and game put the scripted sides there.
    void SetUp() override {
        server->Release();
        server = nullptr;
        good = evil = nullptr;
        svrRandom::Seed(1);
        ASSERT_TRUE(MakeServer("sides.xml"));
        ASSERT_TRUE(server->PutPlayer(std::make_unique<svrAIPlayer>(*server, 0, true)));
        ASSERT_TRUE(server->PutPlayer(std::make_unique<svrPlayer>(*server, 1, SideGood)));
        ASSERT_TRUE(server->StartLevel());
        ASSERT_TRUE(server->StartGame());
        for (uint32_t slot : {2u, 3u, 4u})
            ASSERT_NE(dynamic_cast<svrDummyPlayer*>(server->GetSlot(slot)), nullptr) << slot;
    }
    // The slot must hold a player, as its pointer is used unchecked.
    size_t UnitsOf(uint32_t slot) const { return server->GetSlot(slot)->GetUnits().size(); }
};

TEST_F(ScriptedSides, ZoneSpawnWakesTheUnitsThatWaitForTheEvent) {
    const size_t before = UnitsOf(2);
    LoadOps(R"(<op type="zone_spawn" event_id="reinforce" goto_area="Late" destination_is_new_home="1"/>)");
    EXPECT_TRUE(Run());
    EXPECT_EQ(UnitsOf(2), before + 2);
    EXPECT_TRUE(Run());
    EXPECT_EQ(UnitsOf(2), before + 4) << "each run wakes them again";
}

TEST_F(ScriptedSides, ZoneChangeSideHandsTheNamedUnitsToThePlayer) {
    const size_t before = UnitsOf(1);
    LoadOps(R"(<op type="zone_change_side" event_id="defect" player_id="Z1"/>)");
    EXPECT_TRUE(Run());
    // The new owner's units are counted after a tick, not straight after the run.
    Tick();
    EXPECT_EQ(UnitsOf(1), before + 1);
}

TEST_F(ScriptedSides, TheWalkOverThePlayersEndsAtTheFirstFreeId) {
    // With slot 3 empty the walk stops there and does not reach slot 4, whose side knows
    // "squeeze". The run succeeds all the same.
    ASSERT_TRUE(server->RemovePlayer(server->GetSlot(3)));
    const size_t before = UnitsOf(4);
    LoadOps(R"(<op type="zone_spawn" event_id="squeeze"/>)");
    EXPECT_TRUE(Run());
    EXPECT_EQ(UnitsOf(4), before) << "the side in slot 4 lies behind the gap";
    LoadOps(R"(<op type="zone_change_side"/>)");
    EXPECT_EQ(Reports("svrScriptOperatorChangeSide", 24), 1u);
}

} // namespace
} // namespace Tests
