// The neutral population of a map, in player slot 0: it owns the neutral buildings that the map places
// and the pedestrians and cars that roam the map's road networks, and it keeps their number up by
// making new civilians at the networks' start nodes every 5 seconds, within each spawn entry's maximum.
// Units that turn neutral by their spirit become its units. It also counts, per road node, how jammed
// its cars are, which the cars ask when they choose where to drive next.
#pragma once

#include "Game/Common/Util/kaArray.h"
#include "Game/Server/Players/svrPlayer.h"

#include <cstdint>
#include <map>
#include <string>

class svrAIPlayer final : public svrPlayer {
public:
    // Milliseconds of game time between two spawner runs.
    static constexpr uint32_t kSpawnPeriodMs = 5000;
    // A run goes on with further passes until it has made this many units.
    static constexpr uint32_t kUnitsPerRun = 2;

    // A new game; without `spawnEnabled` the player stands for no side (3) and makes nothing.
    svrAIPlayer(svrServer& server, uint8_t id, bool spawnEnabled);
    // A player about to be read from a saved game by Serialize.
    svrAIPlayer(svrServer& server, ForLoading);

    uint32_t GetPlayerType() const override;
    // Takes the map's neutral buildings and makes the first population.
    void OnGameStart() override;
    void EnterGame() override { state = kInGame; }
    // Spawns every 5 s and counts the traffic from the level's start on, even while clients load.
    void Update(float dt) override;
    // A unit of a spawn entry's template frees a place of that entry.
    void OnUnitRemoved(int32_t unitId) override;
    void Serialize(wkIStream& stream) override;

    // One spawner run: at most one unit an entry a pass, passes until 2 units or a pass makes none.
    void SpawnPopulation();
    // Rebuilds the jam count per road node from the cars' last nodes.
    void UpdateNodeTraffic();
    // The jam figure of a node and of the nodes that follow it, `depth` levels deep.
    uint32_t GetZoneUnitCount(int32_t node, uint32_t depth) const;

    bool IsSpawnEnabled() const { return spawnEnabled; }
    uint32_t GetSpawnCount(uint32_t entry) const;

private:
    struct SpawnEntry {
        std::string templateName;
        std::string network;
        std::string selector;
        int32_t value = 0;
        uint32_t maxCount = 0;
    };
    enum class SpawnResult { Made, Skipped, EndRun };

    bool ReadSpawnEntry(uint32_t index, SpawnEntry& entry) const;
    void TakeMapBuildings();
    SpawnResult SpawnFromEntry(uint32_t index, const SpawnEntry& entry, bool madeInPass);
    bool HasRoomAt(UnitCell cell, UnitCell footprint) const;
    void RandomizeWalkSpeed(kaServerUnit& unit);

    bool spawnEnabled = false;
    uint32_t lastSpawnTime = 0; // game ms
    kaArray<uint32_t> spawnCounts;
    std::map<int32_t, uint32_t> nodeTraffic;
};
