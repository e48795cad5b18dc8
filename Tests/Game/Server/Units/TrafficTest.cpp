// Ten game minutes of the town on the shipped test map: the population keeps moving and no jam lasts,
// whatever the day brings: each run starts the game at another millisecond, from which the population
// spawner seeds the server's generator.
#include "Engine/Api/wkITimer.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrAIPlayer.h"
#include "Game/Server/Units/kaServerCivilianUnit.h"
#include "Tests/Support/Simulation/SimulationTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace Tests {
namespace {

constexpr double kTickSeconds = 0.1;
constexpr uint32_t kTicks = 10 * 600;
// Every civilian must have changed its cell within the last 10 s of the run.
constexpr uint32_t kLastTicks = 100;
// No civilian may stay held up for a whole minute.
constexpr uint32_t kLongestJamTicks = 600;

// Game start times in ms, each the seed of one run.
constexpr uint32_t kStartTimes[] = {1000, 1001, 1002, 1003, 1004, 1005};

class Traffic : public SimulationTest, public testing::WithParamInterface<uint32_t> {
protected:
    void SetUp() override {
        // Half a millisecond in, so that the whole milliseconds read are the chosen ones.
        Advance((GetParam() + 0.5) / 1000.0 - Core().GetTimer()->GetTime1());
        ASSERT_TRUE(MakeServer(kTestMap));
        auto spawner = std::make_unique<svrAIPlayer>(*server, 0, true);
        population = spawner.get();
        ASSERT_TRUE(server->PutPlayer(std::move(spawner)));
        ASSERT_TRUE(server->StartLevel());
        ASSERT_TRUE(server->StartGame());
    }
    void Tick() {
        Advance(kTickSeconds);
        server->Tick();
    }

    svrAIPlayer* population = nullptr;
};

struct Track {
    UnitCell cell;
    uint32_t lastMove = 0; // tick
    uint32_t jammed = 0;   // ticks in a row
    uint32_t longestJam = 0;
};

TEST_P(Traffic, AfterTenMinutesWalkersAndCarsStillMoveAndNoJamLasts) {
    std::map<int32_t, Track> tracks;
    uint32_t jams = 0;
    for (uint32_t tick = 1; tick <= kTicks; ++tick) {
        Tick();
        for (const auto& [id, unit] : population->GetUnits()) {
            const auto* civilian = dynamic_cast<const kaServerCivilianUnit*>(unit);
            if (!civilian)
                continue;
            auto [entry, first] = tracks.try_emplace(id, Track{civilian->GetCell(), tick});
            Track& track = entry->second;
            if (civilian->GetCell() != track.cell) {
                track.cell = civilian->GetCell();
                track.lastMove = tick;
            }
            jams += civilian->GetJamRounds() > 0 && track.jammed == 0 ? 1 : 0;
            track.jammed = civilian->GetJamRounds() > 0 ? track.jammed + 1 : 0;
            track.longestJam = std::max(track.longestJam, track.jammed);
        }
    }
    uint32_t walkers = 0, cars = 0;
    for (const auto& [id, track] : tracks) {
        const kaServerUnit* unit = population->FindUnit(id);
        if (!unit)
            continue;
        ++(unit->IsVehicle() ? cars : walkers);
        EXPECT_GT(track.lastMove, kTicks - kLastTicks)
            << "unit " << id << " stands at " << track.cell.x << ", " << track.cell.y;
        EXPECT_LT(track.longestJam, kLongestJamTicks) << "unit " << id;
    }
    EXPECT_GT(walkers, 10u);
    EXPECT_GT(cars, 4u);
    EXPECT_GT(jams, 0u) << "the traffic never met itself, so the run shows nothing";
}

INSTANTIATE_TEST_SUITE_P(StartTimes, Traffic, testing::ValuesIn(kStartTimes));

} // namespace
} // namespace Tests
