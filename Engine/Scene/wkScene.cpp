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
    const float width = static_cast<float>(loaded->width) * kWorldUnitsPerCell;
    const float depth = static_cast<float>(loaded->height) * kWorldUnitsPerCell;
    const wkMapData& mapData = *loaded;
    // The map's placed objects are the buildings drawn here: one entity each, shared by both.
    map.reset(new wkMap(std::move(loaded), [&](uint32_t id, wkMap& onMap, const wkPlacedEntity& placed) {
        return MakeBuilding(id, onMap, placed, mapData);
    }));
    if (device)
        device->Camera().SetBounds(width, depth);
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

std::shared_ptr<wkIEntity> wkScene::MakeBuilding(uint32_t id, wkMap& onMap, const wkPlacedEntity& placed,
                                                 const wkMapData& mapData) {
    auto model = models.Find(placed.mesh);
    if (!model) // reported by the cache; the object still stands on the map, undrawn
        return wkMap::MakePlainEntity(id, onMap, placed);
    auto entity = std::make_shared<wkSceneEntity>(model, placed.mesh, HooksFor(false));
    entity->PlaceOnMap(id, onMap, placed.unitName);
    const float x = (placed.corner.x + placed.size.x * 0.5f) * kWorldUnitsPerCell;
    const float z = (placed.corner.y + placed.size.y * 0.5f) * kWorldUnitsPerCell;
    entity->SetPosition({x, onMap.GetHeightAt(x, z), z});
    entity->SetYaw(FacingStreet(mapData, placed));
    buildings.push_back(entity);
    return entity;
}

wkSceneEntity::Hooks wkScene::HooksFor(bool instance) {
    wkSceneEntity::Hooks hooks;
    if (instance)
        hooks.release = [this](wkSceneEntity& e) { FreeEntity(e); };
    hooks.render = [this](wkSceneEntity& e) { RenderNow(e); };
    return hooks;
}

void wkScene::Unload() {
    if (releaseListener) {
        for (auto& entity : instances)
            releaseListener(*entity);
        for (auto& entity : buildings)
            releaseListener(*entity);
    }
    for (auto& entity : instances)
        entity->Detach();
    instances.clear();
    buildings.clear();
    map.reset();
    // What was never drawn has nothing on the GPU to wait for: without a context to free it in, a
    // world that never draws would keep every map it loaded.
    if (terrain && terrain->HoldsGpu())
        retiredTerrain.push_back(std::move(terrain));
    terrain.reset();
    if (fog && fog->HoldsGpu())
        retiredFog.push_back(std::move(fog));
    fog.reset();
    if (device && device->IsHeld()) {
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

std::unique_ptr<wkSceneEntity> wkScene::MakeInstance(const std::string& name) {
    auto model = models.Find(name);
    if (!model)
        return nullptr;
    const auto slash = name.find_last_of("/\\");
    std::string mesh = slash == std::string::npos ? name : name.substr(slash + 1);
    if (const auto dot = mesh.rfind('.'); dot != std::string::npos && dot > 0)
        mesh.resize(dot);
    return std::make_unique<wkSceneEntity>(model, mesh, HooksFor(true));
}

wkIEntity* wkScene::CreateModelInstance(const std::string& name) {
    auto entity = MakeInstance(name);
    if (!entity)
        return nullptr;
    instances.push_back(std::move(entity));
    return instances.back().get();
}

std::optional<wkBox> wkScene::GetModelBox(const std::string& name) {
    // A new instance stands at the origin, unturned and unscaled: its world box is the model's own. The
    // model cache is shared under its lock; the lists of instances are the drawing thread's.
    const auto model = models.Find(name);
    if (!model)
        return std::nullopt;
    return model->GetBox();
}

wkIEntity* wkScene::LoadMesh(const std::string& name) {
    auto entity = MakeInstance(name);
    if (!entity)
        return nullptr;
    meshes.push_back(std::move(entity));
    return meshes.back().get();
}

void wkScene::FreeEntity(wkSceneEntity& entity) {
    if (releaseListener)
        releaseListener(entity);
    const auto same = [&](const auto& held) { return held.get() == &entity; };
    std::erase_if(instances, same);
    std::erase_if(meshes, same);
}
