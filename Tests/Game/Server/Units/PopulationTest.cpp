/*
 * Runs a level with a population spawner as player 0 and checks which units that player ends up
 * holding. Start builds the server, hands it the spawner and starts the level and the game; from
 * then on the tests move time forward through Tick. They read the spawner's units and its counter
 * for entry 0 through the shared population pointer, which is null until the server has been given
 * its spawner.
 */
#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrAIPlayer.h"
#include "Game/Server/Units/kaServerCivilianUnit.h"
#include "Tests/Support/Simulation/SimulationTest.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

// A level started on a map with the population spawner in slot 0, its ticks turned by the test.
class Population : public SimulationTest {
protected:
    static constexpr double kTickSeconds = 0.1;

    void Start(const char* map) {
        // A fixed seed makes the random choices of a run repeatable, so it comes before anything
        // that might draw a number.
        svrRandom::Seed(1);
        ASSERT_TRUE(MakeServer(map));
        auto spawner = std::make_unique<svrAIPlayer>(*server, 0, true);
        // The raw pointer has to be taken here, because the move into PutPlayer leaves the
        // unique_ptr empty.
        population = spawner.get();
        ASSERT_TRUE(server->PutPlayer(std::move(spawner)));
        ASSERT_TRUE(server->StartLevel());
        ASSERT_TRUE(server->StartGame());
    }
    void Tick(uint32_t ticks) {
        for (uint32_t i = 0; i < ticks; ++i) {
            // The clock goes first, so that the server's tick already sees the new time.
            Advance(kTickSeconds);
            server->Tick();
        }
    }
    uint32_t Count(const char* templateName) const {
        uint32_t count = 0;
        for (const auto& [id, unit] : population->GetUnits())
            count += unit->GetTemplate()->name == templateName ? 1 : 0;
        return count;
    }

    svrAIPlayer* population = nullptr;
};

TEST_F(Population, OneEntryWithAMaximumOfFiveMakesTwoTwoAndOneInThreeRuns) {
    Start("quiet_street.xml");
    EXPECT_EQ(Count("CivilianMan"), 2u) << "the level's start";
    // 51 ticks of 0.1 s are 5.1 s, long enough for one more run. The third run has room for one
    // unit only (4 + 1 = 5) and the fourth for none.
    Tick(51);
    EXPECT_EQ(Count("CivilianMan"), 4u);
    Tick(51);
    EXPECT_EQ(Count("CivilianMan"), 5u);
    Tick(51);
    EXPECT_EQ(Count("CivilianMan"), 5u);
    EXPECT_EQ(population->GetSpawnCount(0), 5u);
}

TEST_F(Population, SpawnedWalkersRoamTheirEntrysRoadAtTheirOwnPace) {
    Start("quiet_street.xml");
    uint32_t walk = 0;
    ASSERT_TRUE(server->GetMap()->FindRoadNetwork("walk", walk));
    const kaUnitTemplate& man = *server->GetUnitTemplates()->FindByName("CivilianMan", false);
    for (const auto& [id, unit] : population->GetUnits()) {
        auto* walker = dynamic_cast<kaServerCivilianUnit*>(unit);
        ASSERT_NE(walker, nullptr);
        EXPECT_EQ(walker->GetRoadNetwork(), walk);
        EXPECT_GE(walker->GetSpeed(), man.minWalk);
        // The pace is drawn from a half-open range: minWalk can occur, maxWalk cannot.
        EXPECT_LT(walker->GetSpeed(), man.maxWalk);
    }
    std::map<int32_t, UnitCell> before;
    for (const auto& [id, unit] : population->GetUnits())
        before[id] = unit->GetCell();
    Tick(30);
    for (const auto& [id, unit] : population->GetUnits())
        EXPECT_NE(unit->GetCell(), before[id]) << "unit " << id << " stood still";
}

// A unit of the entry's template that the spawner did not make (one that turned neutral, say) must not
// push the counter below 0, where it would wrap and the entry would never spawn again.
TEST_F(Population, ARemovedUnitThatTheSpawnerDidNotMakeFreesNoPlace) {
    Start("quiet_street.xml");
    const kaUnitTemplate& man = *server->GetUnitTemplates()->FindByName("CivilianMan", false);
    // This third man comes from the player directly and not from the spawn entry, so the entry's
    // counter stays at 2 while the player holds three.
    population->CreateUnit(man.id, 20, 20, -1, 0, -1, 0, 0, -1, -1, 3, 3);
    // The ids are collected first, so that no unit is removed while the player's units are being
    // iterated.
    std::vector<int32_t> ids;
    for (const auto& [id, unit] : population->GetUnits())
        ids.push_back(id);
    ASSERT_EQ(ids.size(), 3u);
    for (const int32_t id : ids)
        server->RemoveUnit(id, false);
    // Three removals meet a count of 2: it goes 2, 1, 0 and has to stay there, as one more step
    // down would give 4294967295 in a uint32_t.
    EXPECT_EQ(population->GetSpawnCount(0), 0u);
    Tick(51);
    EXPECT_EQ(Count("CivilianMan"), 2u);
}

// The road of a spawn entry or a walk group is only for civilians; a soldier has no place to keep it.
TEST_F(Population, ASpawnEntryOrWalkGroupOfAUnitThatDoesNotRoamStillMakesIt) {
    Start("sides.xml");
    ASSERT_EQ(Count("Soldier"), 2u) << "one of the spawn entry, one of the walk group";
    for (const auto& [id, unit] : population->GetUnits()) {
        if (unit->GetTemplate()->name == "Soldier") {
            EXPECT_EQ(unit->GetUnitClass(), ServerUnitClass::Controllable);
        }
    }
    // Two seconds of updates let the soldiers act without a road; no expectation follows, getting
    // through is the check.
    Tick(20);
}

TEST_F(Population, ASpawnerWithoutSpawningStandsForNoSideAndMakesNothing) {
    ASSERT_TRUE(MakeServer("quiet_street.xml"));
    // Start is not used here because it passes true as the last argument, which turns spawning on.
    auto spawner = std::make_unique<svrAIPlayer>(*server, 0, false);
    population = spawner.get();
    ASSERT_TRUE(server->PutPlayer(std::move(spawner)));
    ASSERT_TRUE(server->StartLevel());
    Tick(60);
    EXPECT_EQ(population->GetSide(), 3u);
    EXPECT_TRUE(population->GetUnits().empty());
}

TEST_F(Population, TheMapsNeutralBuildingsBecomeTheSpawnersUnits) {
    Start(kTestMap);
    uint32_t buildings = 0;
    for (const auto& [id, unit] : population->GetUnits())
        buildings += unit->GetUnitClass() == ServerUnitClass::Building ? 1 : 0;
    EXPECT_GT(buildings, 0u);
    EXPECT_EQ(Count("Scroll"), 0u) << "a scroll's mesh is no building";
}

} // namespace
} // namespace Tests
