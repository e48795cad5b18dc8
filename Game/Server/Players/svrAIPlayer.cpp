/*
 * Populates the map with units of a computer-run player and refills their numbers. OnGameStart
 * takes over the map's known buildings and makes the first population; Update repeats the spawn
 * run at intervals and recounts jammed traffic per road node. A run walks the map's spawn entries,
 * with spawnCounts holding a counter under each entry's index; OnUnitRemoved lowers it again.
 * GetZoneUnitCount reads the traffic counts to judge how crowded the surroundings of a node are.
 */
#include "Game/Server/Players/svrAIPlayer.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIMap.h"
#include "Engine/Api/wkITimer.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Common/Units/wkIBaseUnit.h"
#include "Game/Common/Util/kaFloatToInt.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerCivilianUnit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The side of a spawner that makes nothing: no side at all.
constexpr uint8_t kNoSide = 3;
// A spread of walk speeds narrower than this keeps the unit's own speed.
constexpr float kMinSpeedSpread = 1.0f;
// A node counts as jammed on its own from this many encounters.
constexpr uint32_t kJammedNode = 2;
constexpr uint32_t kNeighboursCounted = 10;
// Starting value for the least neighbour count, so that a node without neighbours is not taken for
// one with a free way out.
constexpr uint32_t kNoCount = 10000;

int16_t Clamp(int32_t value, int32_t high) {
    return static_cast<int16_t>(std::clamp(value, 0, high));
}

} // namespace

svrAIPlayer::svrAIPlayer(svrServer& server, uint8_t id, bool spawnEnabled)
    : svrPlayer(server, id, spawnEnabled ? static_cast<uint8_t>(SideNeutral) : kNoSide),
      spawnEnabled(spawnEnabled), lastSpawnTime(server.GetGameTimeMs()) {
    state = kLobby;
}

// The spawn switch, the spawn clock and the counters are filled in by Serialize.
svrAIPlayer::svrAIPlayer(svrServer& server, ForLoading) : svrPlayer(server, ForLoading{}) {
    state = kLobby;
}

uint32_t svrAIPlayer::GetPlayerType() const {
    return static_cast<uint32_t>(PlayerType::Spawner);
}

void svrAIPlayer::OnGameStart() {
    svrPlayer::OnGameStart();
    // A saved game brings back its counters, so the start-up population is made for new games
    // alone.
    if (server.IsLoadedFromSave() || !spawnEnabled)
        return;
    // Seeding comes before SpawnPopulation, which draws walk speeds from this generator.
    svrRandom::Seed(static_cast<uint32_t>(server.GetCore()->GetTimer()->GetTimeMs()));
    TakeMapBuildings();
    SpawnPopulation();
}

// Only entities whose mesh is in the buildings table become the spawner's units, even when they name a
// template of their own.
void svrAIPlayer::TakeMapBuildings() {
    // Taking an entity may change the map's list, so the walk goes over a copy.
    const std::vector<wkIEntity*> entities = server.GetMap()->GetEntities();
    const kaUnitTemplateManager& templates = *server.GetUnitTemplates();
    for (wkIEntity* entity : entities) {
        std::string name = entity->GetUnitName();
        // An entity without a name gets one from the buildings table by its mesh; if that gives
        // none either, it is passed over.
        if (name.empty() && (!server.FindBuildingType(entity->GetMeshName(), name) || name.empty()))
            continue;
        const kaUnitTemplate* unitTemplate = templates.FindByName(name, false);
        if (unitTemplate && server.IsKnownBuilding(entity->GetMeshName()))
            CreateUnitFromMapObject(unitTemplate->id, entity, -1, 0.0f, 0.0f);
    }
}

// Runs from the level's start, not only once the game runs, so the town lives while clients load.
void svrAIPlayer::Update(float dt) {
    if (state == kInGame) {
        const uint32_t now = server.GetGameTimeMs();
        if (now - lastSpawnTime > kSpawnPeriodMs && spawnEnabled) {
            lastSpawnTime = now;
            SpawnPopulation();
        }
        UpdateNodeTraffic();
    }
    svrPlayer::Update(dt);
}

bool svrAIPlayer::ReadSpawnEntry(uint32_t index, SpawnEntry& entry) const {
    return server.GetMap()->GetSpawnEntry(index, entry.templateName, entry.network, entry.selector,
                                          entry.value, entry.maxCount);
}

// Each pass makes at most one unit per entry, so the entries fill side by side: limits of 1 and 3
// give 2, 1 and 1 units in three passes, and a fourth that makes none ends the run. The total is
// tested between passes, so the last pass may carry it beyond kUnitsPerRun.
void svrAIPlayer::SpawnPopulation() {
    uint32_t total = 0;
    bool madeInPass = true;
    while (madeInPass && total < kUnitsPerRun) {
        madeInPass = false;
        SpawnEntry entry;
        for (uint32_t j = 0; ReadSpawnEntry(j, entry); ++j) {
            // SpawnFromEntry indexes the counters without a check, so the array must reach this
            // entry first.
            while (spawnCounts.GetCount() <= j)
                spawnCounts.PushBack(0);
            const SpawnResult result = SpawnFromEntry(j, entry, madeInPass);
            if (result == SpawnResult::EndRun)
                return;
            if (result == SpawnResult::Made) {
                ++spawnCounts[j];
                ++total;
                madeInPass = true;
            }
        }
    }
}

svrAIPlayer::SpawnResult svrAIPlayer::SpawnFromEntry(uint32_t index, const SpawnEntry& entry,
                                                     bool madeInPass) {
    const kaUnitTemplate* unitTemplate = server.GetUnitTemplates()->FindByName(entry.templateName, false);
    if (spawnCounts[index] >= entry.maxCount || !unitTemplate)
        return SpawnResult::Skipped;
    wkIMap& map = *server.GetMap();
    int32_t value = 0;
    // Until the game runs, or for an entry without a selector, the start node is searched with
    // value 0.
    if (server.IsGameRunning() && !entry.selector.empty())
        map.GetEventValue(entry.selector, value);
    uint32_t network = 0;
    int32_t node = -1;
    // When the road or a start node is not found, the entry is skipped if this pass has already
    // made a unit; otherwise the whole run stops, including entries not yet tried.
    if (!map.FindRoadNetwork(entry.network, network) ||
        !map.FindStartNode(network, value, node, unitTemplate->footprint))
        return madeInPass ? SpawnResult::Skipped : SpawnResult::EndRun;
    const UnitCell cell = map.GetNodeCell(node);
    // A blocked start leaves the counter alone, so the entry is tried again in a later pass or
    // run.
    if (!HasRoomAt(cell, unitTemplate->footprint))
        return SpawnResult::Skipped;
    const int32_t id =
        CreateUnit(unitTemplate->id, cell.x, cell.y, -1, 0.0f, -1.0f, 0.0f, 0.0f, -1, -1, kOwnSide, kOwnSide);
    kaServerUnit* unit = FindUnit(id);
    if (!unit)
        return SpawnResult::Skipped;
    // The road of the entry is only for the kind of unit that roams one.
    if (unit->GetUnitClass() == ServerUnitClass::Civilian) {
        auto& civilian = static_cast<kaServerCivilianUnit&>(*unit);
        civilian.SetCurrentNode(node);
        civilian.SetRoadNetwork(network);
    }
    RandomizeWalkSpeed(*unit);
    return SpawnResult::Made;
}

// The start node's cell, and for a unit wider than one cell each way the corners of its reach.
bool svrAIPlayer::HasRoomAt(UnitCell cell, UnitCell footprint) const {
    const wkIMap& map = *server.GetMap();
    if (map.IsCellBlocked(cell.x, cell.y) || map.IsAreaOccupied(footprint, cell, false))
        return false;
    if (footprint.x <= 1 && footprint.y <= 1)
        return true;
    const wkMapSize size = map.GetSize();
    const auto maxX = static_cast<int32_t>(size.width) - 1;
    const auto maxY = static_cast<int32_t>(size.height) - 1;
    // A footprint of 3 by 2 reaches trunc(4.5) = 4 and 3 cells, so around cell (10, 10) the
    // corners (6, 7), (14, 13), (6, 13) and (14, 7) are tested. Corners beyond the map are pulled
    // back to its edge.
    const int32_t ax = kaFloatToInt<int32_t>(std::trunc(1.5 * footprint.x));
    const int32_t ay = kaFloatToInt<int32_t>(std::trunc(1.5 * footprint.y));
    const int32_t signs[4][2] = {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}};
    for (const auto& sign : signs)
        if (map.IsCellBlocked(Clamp(cell.x + sign[0] * ax, maxX), Clamp(cell.y + sign[1] * ay, maxY)))
            return false;
    return true;
}

void svrAIPlayer::RandomizeWalkSpeed(kaServerUnit& unit) {
    const kaUnitTemplate& unitTemplate = *unit.GetTemplate();
    float speed = unit.GetSpeed();
    const float spread = unitTemplate.maxWalk - unitTemplate.minWalk;
    // The test also keeps the remainder below from dividing by 0, as the cut-off spread is at
    // least 1. A walk range of 20 to 25.5 has a spread of 5.5, which gives 20 plus 0 to 4: whole
    // steps that stay below the maximum.
    if (spread > kMinSpeedSpread) {
        speed = unitTemplate.minWalk +
                static_cast<float>(svrRandom::Next() % kaFloatToInt<int32_t>(std::trunc(spread)));
        unit.SetSpeed(speed);
        unit.SetWalkSpeed(speed);
    }
    kaNetPacket packet;
    server.SendToAll(
        BuildPackUnitAttribute(packet, static_cast<int32_t>(unit.GetId()), UnitAttribute::Speed, speed));
}

// A counter already at 0 stands for no unit of this spawner, such as a unit that turned neutral.
void svrAIPlayer::OnUnitRemoved(int32_t unitId) {
    // The counter is settled before the base class handles the removal, while the unit can still
    // be looked up for its template name.
    if (const kaServerUnit* unit = FindUnit(unitId)) {
        SpawnEntry entry;
        for (uint32_t j = 0; ReadSpawnEntry(j, entry); ++j) {
            if (entry.templateName != unit->GetTemplate()->name)
                continue;
            if (j < spawnCounts.GetCount() && spawnCounts[j] > 0)
                --spawnCounts[j];
            break;
        }
    }
    svrPlayer::OnUnitRemoved(unitId);
}

void svrAIPlayer::UpdateNodeTraffic() {
    // The counts are rebuilt from nothing at each call, so a jam that has cleared leaves no trace.
    // Two cars that came from the same node with jam counts 1 and 3 give it 4.
    nodeTraffic.clear();
    for (const auto& [unitId, unit] : units) {
        if (!unit->IsVehicle() || unit->GetUnitClass() != ServerUnitClass::Civilian)
            continue;
        const auto& car = static_cast<const kaServerCivilianUnit&>(*unit);
        if (car.GetJamCount() != 0)
            nodeTraffic[car.GetPreviousNode()] += car.GetJamCount();
    }
}

// A node with a free way out next to it counts as free, unless it is jammed itself.
uint32_t svrAIPlayer::GetZoneUnitCount(int32_t node, uint32_t depth) const {
    uint32_t sum = 0;
    bool own = false;
    if (const auto found = nodeTraffic.find(node);
        found != nodeTraffic.end() && found->second >= kJammedNode) {
        sum = found->second;
        own = true;
    }
    if (depth <= 1)
        return sum;
    uint32_t least = kNoCount;
    for (uint32_t i = 0; i < kNeighboursCounted; ++i) {
        const int32_t neighbour = server.GetMap()->GetNodeNeighbour(node, i);
        if (neighbour == -1)
            break;
        const uint32_t count = GetZoneUnitCount(neighbour, depth - 1);
        sum += count;
        least = std::min(least, count);
    }
    // With depth 2, a node counting 3 between neighbours of 2 and 4 gives 9. If one neighbour is
    // at 0 and the other at 4, the same node gives 7, but a node with a count of 1 gives 0, since
    // 1 is below kJammedNode.
    return least == 0 && !own ? 0 : sum;
}

// An entry that no run has reached yet has no counter and reports 0.
uint32_t svrAIPlayer::GetSpawnCount(uint32_t entry) const {
    return entry < spawnCounts.GetCount() ? spawnCounts[entry] : 0;
}

// The order of the fields is the saved format. Node traffic is left out because Update rebuilds it
// during play.
void svrAIPlayer::Serialize(wkIStream& stream) {
    svrPlayer::Serialize(stream);
    kaStream::Serialize(stream, spawnEnabled);
    kaStream::Serialize(stream, lastSpawnTime);
    kaStream::SerializeArray(stream, spawnCounts);
}
