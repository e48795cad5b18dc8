#include "wkScene.h"

#include "Engine/Api/wkIMap.h"
#include "Engine/Graphics/wkGraphicsDevice.h"
#include "Engine/World/wkMap.h"
#include "Engine/World/wkMapLoader.h"
#include "Stockpile/Log.h"

#include <algorithm>
#include <exception>

wkScene::wkScene(const wkIFileSystem& files, const wkPathResolver& data)
    : files(files), data(data), models(data) {}

wkScene::~wkScene() {
    // The device is gone or going: its context frees what lies on the GPU.
    Unload();
}

void wkScene::SetDevice(wkGraphicsDevice* d) {
    device = d;
    if (device) {
        shadersTried = false;
    }
}

bool wkScene::LoadMap(const std::string& file) {
    Unload();
    std::unique_ptr<wkMapData> loaded;
    try {
        loaded = LoadMapData(files, file);
    } catch (const std::exception& error) {
        SC_LOG(app, Error) << "wkScene: the map '" << file << "' cannot be loaded: " << error.what();
    }
    if (!loaded)
        return false;
    terrain = std::make_unique<wkTerrain>(loaded->width, loaded->height, loaded->ground, loaded->heights);
    fog = std::make_unique<wkFogOfWar>(loaded->width, loaded->height);
    const wkMapData copy = *loaded;
    map.reset(new wkMap(std::move(loaded)));
    PlaceBuildings(copy);
    if (device)
        device->Camera().SetBounds(static_cast<float>(copy.width) * kWorldUnitsPerCell,
                                   static_cast<float>(copy.height) * kWorldUnitsPerCell);
    return true;
}

namespace {

// Cells a building looks for the pavement in front of it.
constexpr int32_t kStreetSearchCells = 40;
constexpr float kHalfTurn = 3.14159265f;

// Cells from the building's north (step -1) or south (step +1) side to the nearest pavement along its
// middle column; beyond the search, the search's length.
int32_t CellsToPavement(const wkMapData& map, const wkPlacedEntity& placed, int32_t step) {
    const int32_t x = placed.corner.x + placed.size.x / 2;
    int32_t y = step < 0 ? placed.corner.y - 1 : placed.corner.y + placed.size.y;
    for (int32_t d = 0; d < kStreetSearchCells; ++d, y += step) {
        if (x < 0 || y < 0 || x >= static_cast<int32_t>(map.width) || y >= static_cast<int32_t>(map.height))
            break;
        if (map.ground[static_cast<size_t>(y) * map.width + x] == wkGround::Pavement)
            return d;
    }
    return kStreetSearchCells;
}

// A building's door faces -z, north, at yaw 0; one whose nearest street lies south turns about.
float FacingStreet(const wkMapData& map, const wkPlacedEntity& placed) {
    return CellsToPavement(map, placed, 1) < CellsToPavement(map, placed, -1) ? kHalfTurn : 0.0f;
}

} // namespace

void wkScene::PlaceBuildings(const wkMapData& mapData) {
    for (size_t i = 0; i < mapData.entities.size(); ++i) {
        const wkPlacedEntity& placed = mapData.entities[i];
        auto model = models.Find(placed.mesh);
        if (!model)
            continue; // reported by the cache; the map still stands without it
        auto entity = std::make_unique<wkSceneEntity>(model, placed.mesh, nullptr);
        entity->PlaceOnMap(static_cast<uint32_t>(i + 1), *map, placed.unitName);
        const float x = (placed.corner.x + placed.size.x * 0.5f) * kWorldUnitsPerCell;
        const float z = (placed.corner.y + placed.size.y * 0.5f) * kWorldUnitsPerCell;
        entity->SetPosition({x, map->GetHeightAt(x, z), z});
        entity->SetYaw(FacingStreet(mapData, placed));
        buildings.push_back(std::move(entity));
    }
}

void wkScene::Unload() {
    for (auto* held : {&instances, &buildings}) {
        for (auto& entity : *held) {
            if (releaseListener)
                releaseListener(*entity);
        }
    }
    for (auto& entity : instances)
        entity->Detach();
    instances.clear();
    buildings.clear();
    map.reset();
    if (terrain)
        retiredTerrain.push_back(std::move(terrain));
    if (fog)
        retiredFog.push_back(std::move(fog));
    if (device && device->HoldsContext()) {
        RetireGpu();
        models.Clear();
    }
}

void wkScene::RetireGpu() {
    for (auto& t : retiredTerrain)
        t->ReleaseGpu();
    for (auto& f : retiredFog)
        f->ReleaseGpu();
    retiredTerrain.clear();
    retiredFog.clear();
}

wkISceneEntity* wkScene::CreateModelInstance(const std::string& name) {
    auto model = models.Find(name);
    if (!model)
        return nullptr;
    const auto slash = name.find_last_of("/\\");
    std::string mesh = slash == std::string::npos ? name : name.substr(slash + 1);
    if (const auto dot = mesh.rfind('.'); dot != std::string::npos && dot > 0)
        mesh.resize(dot);
    instances.push_back(
        std::make_unique<wkSceneEntity>(model, mesh, [this](wkSceneEntity& e) { FreeEntity(e); }));
    return instances.back().get();
}

void wkScene::FreeEntity(wkSceneEntity& entity) {
    if (releaseListener)
        releaseListener(entity);
    std::erase_if(instances, [&](const auto& held) { return held.get() == &entity; });
}
