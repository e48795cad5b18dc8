#include "CityGame.h"

#include "Engine/Api/wkIMap.h"
#include "Game/Client/Net/clRequestBuilders.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Common/Units/wkIBaseUnit.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrAIPlayer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerCivilianUnit.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Stockpile/Folders.h"

#include <chrono>
#include <iostream>

namespace {

constexpr double kTickSeconds = 0.1;
// Half a millisecond past a whole one, so that whole-millisecond readings never fall on a rounding edge.
constexpr double kStartSeconds = 100.0005;
// 127.0.0.1 in network byte order: the host reaches its own server there.
constexpr uint32_t kLoopbackAddress = 0x0100007f;
constexpr uint32_t kClockRounds = 10;
constexpr uint32_t kClockRoundMs = 100;
constexpr uint8_t kNoLobbyFlags = 0;
// One move order in this many goes to a walled-in cell that no walk reaches, as a click on a closed
// yard does.
constexpr uint32_t kWalledInGoalEvery = 10;
constexpr uint32_t kFreeCellTries = 1000;

// The units that the players lead, by side: they walk and fight with the shipped templates.
const char* const kGoodWalkers[] = {"Soldier", "Medic", "Builder", "Preacher", "Volunteer"};
const char* const kEvilWalkers[] = {"Thug", "Soldier", "Thief", "Agitator", "Builder"};
const char* const kFighter = "Soldier";
const char* const kTownsfolk[] = {"CivilianMan", "CivilianWoman", "CivilianMan1", "CivilianWoman1"};
const char* const kWalkNetwork = "walk";

using Clock = std::chrono::steady_clock;

} // namespace

CityGame::CityGame(const std::filesystem::path& data, const std::string& map, uint32_t seed)
    : core(std::make_unique<wkCore>(wkCore::Folders{data, Folders::UserFolder()})), mapName(map),
      random(seed) {
    wkITimer& clock = *core->GetTimer();
    clock.Hold();
    clock.Advance(kStartSeconds - clock.GetTime1());
    svrRandom::Seed(seed);
    SeedHistoryPicks(seed);
    server = svrServer::CreateTickedByCaller(core.get(), &listener, map.c_str(), false);
    // The population takes slot 0 as the server's own thread starts.
    if (server)
        server->PutPlayer(std::make_unique<svrAIPlayer>(*server, 0, true));
}

CityGame::~CityGame() {
    if (server)
        server->Release();
    server = nullptr;
    clients.clear();
}

void CityGame::TurnTick() {
    core->GetTimer()->Advance(kTickSeconds);
    server->Tick();
    CollectReceived();
}

// FNV-1a over the frames of each player in turn. Pings go by the real clock, so they are left out.
void CityGame::CollectReceived() {
    constexpr uint64_t kPrime = 0x100000001b3;
    for (Tests::TestClient& client : clients) {
        client.Collect(0);
        for (const Tests::ReceivedPacket& packet : client.Received()) {
            if (packet.type == PackPing)
                continue;
            for (const uint8_t byte : packet.frame)
                digest = (digest ^ byte) * kPrime;
        }
        client.Forget();
    }
}

bool CityGame::Start() {
    if (!server) {
        std::cerr << "the server did not start on " << mapName << "\n";
        return false;
    }
    for (uint32_t i = 0; i < kPlayers; ++i) {
        Tests::TestClient& client = clients.emplace_back(listener.NewClient(i == 0 ? kLoopbackAddress : 0));
        TurnTick();
        client.Hello();
        TurnTick();
        for (uint32_t round = 0; round < kClockRounds; ++round) {
            client.ClockSync(round * kClockRoundMs);
            TurnTick();
        }
        const std::string name = "Player" + std::to_string(i + 1);
        client.JoinRequest(name);
        TurnTick();
        if (client.GetId() < 0) {
            std::cerr << name << " was not let in\n";
            return false;
        }
        client.LobbyPlayer(i % 2 == 0 ? SideGood : SideEvil, kNoLobbyFlags, name);
        TurnTick();
    }
    clients.front().StartGameRequest();
    TurnTick();
    for (Tests::TestClient& client : clients)
        client.LevelLoaded();
    TurnTick();
    if (!server->IsGameRunning()) {
        std::cerr << "the game did not start\n";
        return false;
    }
    areas = FindTerrainAreas(*server->GetMap());
    return true;
}

svrPlayer& CityGame::Player(uint32_t client) const {
    return *server->FindPlayer(static_cast<uint8_t>(clients[client].GetId()));
}

int32_t CityGame::Place(const char* templateName, svrPlayer& owner, UnitCell cell) {
    const kaUnitTemplate* unitTemplate =
        server->GetUnitTemplates()->FindByName(templateName, owner.GetSide() == SideEvil);
    if (!unitTemplate)
        return -1;
    return owner.CreateUnit(unitTemplate->id, cell.x, cell.y, -1, 0, -1, 0, 0, -1, -1, 3, 3);
}

// Open, on the streets and their blocks, and unoccupied.
UnitCell CityGame::FreeCell() {
    const wkIMap& map = *server->GetMap();
    const wkMapSize size = map.GetSize();
    std::uniform_int_distribution<int> x(0, static_cast<int>(size.width) - 1);
    std::uniform_int_distribution<int> y(0, static_cast<int>(size.height) - 1);
    UnitCell c{};
    for (uint32_t i = 0; i < kFreeCellTries; ++i) {
        c = {static_cast<int16_t>(x(random)), static_cast<int16_t>(y(random))};
        if (!map.IsCellBlocked(c.x, c.y) && areas.IsOnStreets(c) && !map.IsAreaOccupied({0, 0}, c, false))
            return c;
    }
    return c;
}

// Any cell of the map, as a click lands, and now and then one inside a walled yard.
UnitCell CityGame::Goal() {
    if (!areas.walledOff.empty() && random() % kWalledInGoalEvery == 0)
        return areas.walledOff[random() % areas.walledOff.size()];
    const wkMapSize size = server->GetMap()->GetSize();
    return {static_cast<int16_t>(random() % size.width), static_cast<int16_t>(random() % size.height)};
}

void CityGame::PlaceWalker(uint32_t index) {
    const uint32_t client = index % kPlayers;
    svrPlayer& owner = Player(client);
    const auto& names = owner.GetSide() == SideEvil ? kEvilWalkers : kGoodWalkers;
    const int32_t id = Place(names[(index / kPlayers) % std::size(kGoodWalkers)], owner, FreeCell());
    if (id >= 0)
        walkers.push_back({client, static_cast<uint32_t>(id)});
}

// A good and an evil soldier side by side, each ordered to attack the other.
void CityGame::PlaceFight(uint32_t index) {
    const uint32_t goodClient = (2 * index) % kPlayers;
    const uint32_t evilClient = goodClient + 1;
    const wkIMap& map = *server->GetMap();
    for (uint32_t i = 0; i < kFreeCellTries; ++i) {
        const UnitCell a = FreeCell();
        const UnitCell b{static_cast<int16_t>(a.x + 1), a.y};
        if (map.IsCellBlocked(b.x, b.y) || map.IsAreaOccupied({0, 0}, b, false))
            continue;
        const int32_t good = Place(kFighter, Player(goodClient), a);
        const int32_t evil = Place(kFighter, Player(evilClient), b);
        if (good < 0 || evil < 0)
            return;
        fights.push_back({static_cast<uint32_t>(good), static_cast<uint32_t>(evil)});
        Attack(goodClient, static_cast<uint32_t>(good), static_cast<uint32_t>(evil));
        Attack(evilClient, static_cast<uint32_t>(evil), static_cast<uint32_t>(good));
        return;
    }
}

// A townsman of the population at a node of the pavements, which he roams from there as a spawned one
// does.
void CityGame::PlaceTownsman(uint32_t index) {
    wkIMap& map = *server->GetMap();
    uint32_t network = 0;
    svrPlayer* population = server->GetSlot(0);
    if (!population || !map.FindRoadNetwork(kWalkNetwork, network))
        return;
    for (uint32_t i = 0; i < kFreeCellTries; ++i) {
        const UnitCell near = FreeCell();
        const int32_t node = map.FindNearestNode(network, near.x, near.y);
        const UnitCell cell = map.GetNodeCell(node);
        if (node < 0 || map.IsAreaOccupied({0, 0}, cell, false))
            continue;
        const int32_t id = Place(kTownsfolk[index % std::size(kTownsfolk)], *population, cell);
        auto* townsman = dynamic_cast<kaServerCivilianUnit*>(server->GetUnit(id));
        if (townsman) {
            townsman->SetCurrentNode(node);
            townsman->SetRoadNetwork(network);
        }
        return;
    }
}

void CityGame::Populate(uint32_t units) {
    const uint32_t walking = units / 2;
    const uint32_t fighting = units / 10;
    for (uint32_t i = 0; i < walking; ++i)
        PlaceWalker(i);
    for (uint32_t i = 0; i < fighting / 2; ++i)
        PlaceFight(fightIndex++);
    for (uint32_t i = walking + fighting; i < units; ++i)
        PlaceTownsman(i);
}

bool CityGame::IsGone(uint32_t unit) const {
    return server->GetUnit(static_cast<int32_t>(unit)) == nullptr;
}

void CityGame::Attack(uint32_t client, uint32_t unit, uint32_t target) {
    kaNetPacket packet;
    clients[client].Send(BuildPackUnitAttackRequest(packet, unit, target, 1));
}

void CityGame::OrderWalkers() {
    for (const Walker& walker : walkers) {
        const kaServerUnit* unit = server->GetUnit(static_cast<int32_t>(walker.unit));
        if (!unit || unit->IsMoving() || unit->GetCommandCount() > 0 || orderedAcross.contains(walker.unit))
            continue;
        const UnitCell goal = Goal();
        clients[walker.player].MoveRequest(walker.unit, {goal.x, goal.y});
    }
}

// A fight that has ended is replaced by a new pair, so that a tenth of the units keep fighting.
void CityGame::KeepFightsGoing() {
    size_t ended = 0;
    for (Fight& fight : fights) {
        if (IsGone(fight.good) || IsGone(fight.evil))
            ++ended;
    }
    if (ended == 0)
        return;
    std::erase_if(fights, [this](const Fight& fight) { return IsGone(fight.good) || IsGone(fight.evil); });
    for (size_t i = 0; i < ended; ++i)
        PlaceFight(fightIndex++);
}

double CityGame::Tick() {
    OrderWalkers();
    KeepFightsGoing();
    core->GetTimer()->Advance(kTickSeconds);
    const Clock::time_point start = Clock::now();
    server->Tick();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    CollectReceived();
    orderedAcross.clear();
    return ms;
}

// Each walker goes to the cell that mirrors its own through the map's middle.
void CityGame::SendAcross(uint32_t count) {
    const wkMapSize size = server->GetMap()->GetSize();
    uint32_t sent = 0;
    for (const Walker& walker : walkers) {
        const kaServerUnit* unit = server->GetUnit(static_cast<int32_t>(walker.unit));
        if (!unit)
            continue;
        const UnitCell at = unit->GetCell();
        const NetPoint goal{static_cast<int16_t>(size.width - 1 - at.x),
                            static_cast<int16_t>(size.height - 1 - at.y)};
        clients[walker.player].MoveRequest(walker.unit, goal);
        orderedAcross.insert(walker.unit);
        if (++sent == count)
            return;
    }
}

uint32_t CityGame::CountUnits() const {
    return static_cast<uint32_t>(server->GetUnits().size());
}
