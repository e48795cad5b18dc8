/*
 * Builds the running map from its loaded data and keeps the sectors and the units' holds in step
 * as units come, move and go. AddUnit files a unit first; until then UnitMoved and RemoveUnit
 * ignore it. The occupancy queries let the sectors narrow the candidates and then compare
 * footprints themselves. Heights come straight from the loaded data.
 */
#include "Engine/World/wkMap.h"
#include "Engine/World/wkMapLoader.h"
#include "Engine/World/wkPlainEntity.h"

#include <algorithm>
#include <cmath>

namespace {

// Widened to 64 bits because two cells can lie 65535 apart on an axis, and the square of that
// overflows 32 bits.
int64_t SquaredDistance(UnitCell a, UnitCell b) {
    const int64_t dx = a.x - b.x;
    const int64_t dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Units that stand in the way of others: on the map, and not a building or placed object.
bool StandsOnMap(const wkIMapUnit& unit) {
    return unit.IsOnMap() && !unit.IsStatic();
}

} // namespace

// The data must be moved in first, since the later members take their sizes from it. Placed
// entities get the ids 1 to n, so unit ids start at n + 1: with 3 entities, at 4. PlaceEntities
// runs last because it hands this map to the maker.
wkMap::wkMap(std::unique_ptr<wkMapData> loaded, const EntityMaker& maker)
    : data(std::move(loaded)), units(data->width, data->height),
      grid(static_cast<int32_t>(data->width), static_cast<int32_t>(data->height)), holds(grid), finder(grid),
      nextId(static_cast<uint32_t>(data->entities.size()) + 1), nodeTurns(data->nodes.size(), 0),
      startTurns(data->networks.size(), 0) {
    BlockTerrain();
    PlaceEntities(maker);
}

wkMap::~wkMap() = default;

// The map must have been allocated with new, and nothing may touch it after this call.
void wkMap::Release() {
    delete this;
}

void wkMap::BlockTerrain() {
    for (uint32_t y = 0; y < data->height; ++y) {
        for (uint32_t x = 0; x < data->width; ++x) {
            if (IsBlockingGround(data->ground[y * data->width + x]))
                grid.SetBlocked({static_cast<int32_t>(x), static_cast<int32_t>(y)}, true);
        }
    }
}

// The box is centred on the entity in x and z and rises from height 0. With cells of 10 units,
// corner 4 and size 3 give position 55 and a box from -15 to 15, which covers 40 to 70.
std::shared_ptr<wkIEntity> wkMap::MakePlainEntity(uint32_t id, wkMap& map, const wkPlacedEntity& placed) {
    const float width = placed.size.x * kWorldUnitsPerCell;
    const float depth = placed.size.y * kWorldUnitsPerCell;
    const wkBox box{{-width / 2, 0.0f, -depth / 2}, {width / 2, placed.height, depth / 2}};
    auto entity = std::make_shared<wkPlainEntity>(wkPlainEntity::Owner::Map, kEntityKindBuilding, placed.mesh,
                                                  placed.unitName, box);
    entity->SetId(id);
    entity->SetPosition({placed.corner.x * kWorldUnitsPerCell + width / 2, 0.0f,
                         placed.corner.y * kWorldUnitsPerCell + depth / 2});
    entity->AttachToMap(&map);
    return entity;
}

void wkMap::PlaceEntities(const EntityMaker& maker) {
    placed.reserve(data->entities.size());
    for (const wkPlacedEntity& entity : data->entities) {
        const auto id = static_cast<uint32_t>(placed.size() + 1);
        placed.push_back(maker ? maker(id, *this, entity) : MakePlainEntity(id, *this, entity));
        // A plain pointer beside the owning one in `placed`. It must not be null, as RemoveEntity
        // calls GetId on it.
        entities.push_back(placed.back().get());
    }
}

uint32_t wkMap::NewUnitId() {
    return nextId++;
}

uint32_t wkMap::NewEntityId() {
    const uint32_t id = nextLocalId;
    // Wraps past the last id to the first, so -1 is never handed out; numbers repeat after
    // 2147483647 calls.
    nextLocalId = id == kLastLocalEntityId ? kFirstLocalEntityId : id + 1;
    return id;
}

bool wkMap::AddUnit(wkIMapUnit& unit) {
    const uint32_t id = unit.GetId();
    // 0 is no id, and -1 (above the largest) the id of a unit that has none yet.
    if (id == 0 || id > kLargestUnitId || !units.File(unit))
        return false;
    // A unit may bring its own id: after 50 the counter stands at 51 or higher, so NewUnitId
    // cannot hand out 50 again.
    nextId = std::max(nextId, id + 1);
    holds.Sync(unit);
    return true;
}

void wkMap::RemoveUnit(wkIMapUnit& unit) {
    // Comparing the pointer, not just the id, keeps a unit that was never filed from removing
    // another that bears its id.
    if (units.Find(unit.GetId()) != &unit)
        return;
    holds.Forget(unit);
    units.Unfile(unit);
}

// The map keeps each unit's sector itself, so the old cell is not needed.
void wkMap::UnitMoved(wkIMapUnit& unit, UnitCell) {
    if (units.Find(unit.GetId()) != &unit)
        return;
    units.File(unit);
    holds.Sync(unit);
}

// Drops the entity from the list only; `placed` still owns it, so a unit that uses it as its body
// keeps a valid pointer.
void wkMap::RemoveEntity(uint32_t id) {
    std::erase_if(entities, [id](const wkIEntity* entity) { return entity->GetId() == id; });
}

wkIMapUnit* wkMap::IsAreaOccupied(UnitCell halfSize, UnitCell cell, bool airborne) const {
    const wkCellRect area = wkCellRect::Around(cell, halfSize);
    return units.Search(area, [&](wkIMapUnit& unit) {
        return StandsOnMap(unit) && unit.IsAirborne() == airborne &&
               wkCellRect::Around(unit.GetCell(), unit.GetFootprint()).Overlaps(area);
    });
}

// Tests the asker's own footprint and layer at `cell`, and skips the asker, whose present body may
// overlap that place.
wkIMapUnit* wkMap::FindUnitAt(wkIMapUnit& asker, UnitCell cell) const {
    const wkCellRect area = wkCellRect::Around(cell, asker.GetFootprint());
    const bool airborne = asker.IsAirborne();
    return units.Search(area, [&](wkIMapUnit& unit) {
        return &unit != &asker && StandsOnMap(unit) && unit.IsAirborne() == airborne &&
               wkCellRect::Around(unit.GetCell(), unit.GetFootprint()).Overlaps(area);
    });
}

// Unlike the two queries above, this one also takes static units and those of the other layer.
void wkMap::GetUnitsNear(wkIMapUnit& asker, UnitCell cell, std::vector<wkIMapUnit*>& out,
                         uint32_t max) const {
    out.clear();
    // One cell beyond the asker's own: so near that the two would soon touch.
    const wkCellRect area = wkCellRect::Around(cell, asker.GetFootprint()).Grown(1);
    units.Search(area, [&](wkIMapUnit& unit) {
        if (&unit != &asker && unit.IsOnMap() &&
            wkCellRect::Around(unit.GetCell(), unit.GetFootprint()).Overlaps(area))
            out.push_back(&unit);
        // Refusing each unit keeps the search going through all candidates; the results are
        // gathered in `out`.
        return false;
    });
    std::stable_sort(out.begin(), out.end(), [cell](const wkIMapUnit* a, const wkIMapUnit* b) {
        return SquaredDistance(a->GetCell(), cell) < SquaredDistance(b->GetCell(), cell);
    });
    // Cut only after sorting, so that the nearest units are the ones kept.
    if (out.size() > max)
        out.resize(max);
}

void wkMap::GetSectorUnits(std::vector<wkIMapUnit*>& out, int32_t x, int32_t y) const {
    out = units.GetSector(x, y);
}

float wkMap::GetHeight(int32_t x, int32_t y) const {
    const int32_t cx = std::clamp<int32_t>(x, 0, static_cast<int32_t>(data->width) - 1);
    const int32_t cy = std::clamp<int32_t>(y, 0, static_cast<int32_t>(data->height) - 1);
    return data->heights[static_cast<size_t>(cy) * data->width + cx];
}

float wkMap::GetHeightAt(float x, float z) const {
    // Cell (x, y) stands at world (10x, 10y); between cells the height is interpolated.
    const float gx = std::isfinite(x) ? x / kWorldUnitsPerCell : 0.0f;
    const float gz = std::isfinite(z) ? z / kWorldUnitsPerCell : 0.0f;
    const float limitX = static_cast<float>(data->width - 1);
    const float limitZ = static_cast<float>(data->height - 1);
    const float px = std::clamp(gx, 0.0f, limitX);
    const float pz = std::clamp(gz, 0.0f, limitZ);
    const auto x0 = static_cast<int32_t>(px);
    const auto z0 = static_cast<int32_t>(pz);
    const float fx = px - x0;
    const float fz = pz - z0;
    // On the far edge x0 + 1 or z0 + 1 lies off the map; GetHeight clamps it to the last cell.
    const float top = GetHeight(x0, z0) * (1 - fx) + GetHeight(x0 + 1, z0) * fx;
    const float bottom = GetHeight(x0, z0 + 1) * (1 - fx) + GetHeight(x0 + 1, z0 + 1) * fx;
    return top * (1 - fz) + bottom * fz;
}

void wkMap::Update(float dt) {
    // A single NaN would stay in the clock for good, and a negative step would turn it back.
    if (std::isfinite(dt) && dt > 0)
        eventClock += dt;
}

wkOwned<wkIMap> LoadMap(const wkIFileSystem& files, const std::string& mapFile) {
    std::unique_ptr<wkMapData> data = LoadMapData(files, mapFile);
    if (!data)
        return nullptr;
    // Released through wkIMap::Release.
    return wkOwned<wkIMap>(std::make_unique<wkMap>(std::move(data)).release());
}
