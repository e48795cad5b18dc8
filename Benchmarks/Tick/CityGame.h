// A real server on a benchmark city with the shipped game data and eight players at the far end of
// connections, whose ticks the caller turns on a held engine clock and times. The players send their
// orders as the program does; the townsfolk are the population's own and roam the pavements.
#pragma once

#include "Engine/Core/wkCore.h"
#include "Tests/Support/Server/TestClient.h"
#include "Tests/Support/Server/TestListener.h"

#include "Benchmarks/Path/TerrainAreas.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

class svrServer;
class svrPlayer;

class CityGame {
public:
    static constexpr uint32_t kPlayers = 8;

    // `data` holds the game data and the city's map files.
    CityGame(const std::filesystem::path& data, const std::string& map, uint32_t seed);
    ~CityGame();
    CityGame(const CityGame&) = delete;
    CityGame& operator=(const CityGame&) = delete;

    // Eight players join the lobby, half of each side, the host starts the level and every player
    // loads it. False, with the reason on standard error, when the game does not run.
    bool Start();
    // Places `units`: half under move orders, a tenth fighting in pairs, the rest townsfolk.
    void Populate(uint32_t units);
    // Sends each idle walker a new move order, reinforces the fights, turns one tick and answers the
    // milliseconds that the tick took.
    double Tick();
    // Sends up to `count` of the walkers across the map at once, with the next tick's orders.
    void SendAcross(uint32_t count);

    uint32_t CountUnits() const;
    // A fingerprint of every byte that the players received, in order: the same game gives the same.
    uint64_t GetDigest() const { return digest; }

private:
    static constexpr uint64_t kDigestStart = 0xcbf29ce484222325;

    struct Walker {
        uint32_t player;
        uint32_t unit;
    };
    struct Fight {
        uint32_t good;
        uint32_t evil;
    };

    svrPlayer& Player(uint32_t client) const;
    int32_t Place(const char* templateName, svrPlayer& owner, UnitCell cell);
    UnitCell FreeCell();
    UnitCell Goal();
    void PlaceWalker(uint32_t index);
    void PlaceFight(uint32_t index);
    void PlaceTownsman(uint32_t index);
    void OrderWalkers();
    void KeepFightsGoing();
    void Attack(uint32_t client, uint32_t unit, uint32_t target);
    bool IsGone(uint32_t unit) const;
    void TurnTick();
    void CollectReceived();

    std::unique_ptr<wkCore> core;
    Tests::TestListener listener;
    svrServer* server = nullptr;
    std::deque<Tests::TestClient> clients;
    std::string mapName;
    std::mt19937 random;
    TerrainAreas areas;
    std::vector<Walker> walkers;
    std::vector<Fight> fights;
    uint32_t fightIndex = 0;
    // Walkers that SendAcross ordered for the coming tick.
    std::unordered_set<uint32_t> orderedAcross;
    uint64_t digest = kDigestStart;
};
