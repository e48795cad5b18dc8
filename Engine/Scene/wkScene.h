// The program's world (wkIWorld): the map it shows, its terrain and buildings, the model instances,
// picking, and the fog of war; and the drawing of it all through the device's camera.
//
// Loading a map reads files only, so it may run on another thread while the loading screen draws;
// what reaches the GPU does so at the first draw, and what a freed map held on the GPU is freed at
// the next draw, by whoever then holds the context.
//
// The operations are split by topic: the map and the entities here and in wkScene.cpp, the queries in
// wkSceneQueries.cpp, the drawing in wkSceneDraw.cpp.
#pragma once

#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIWorld.h"
#include "Engine/Api/wkOwned.h"
#include "Engine/Graphics/wkGlShader.h"
#include "Engine/Graphics/wkModelCache.h"
#include "Engine/Graphics/wkShadowMap.h"
#include "Engine/Scene/wkFogOfWar.h"
#include "Engine/Scene/wkSceneEntity.h"
#include "Engine/Scene/wkTerrain.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class wkGraphicsDevice;
class wkMap;
class wkIFileSystem;
class wkPathResolver;

class wkScene final : public wkIWorld, public wkIEntityFactory {
public:
    wkScene(const wkIFileSystem& files, const wkPathResolver& data);
    ~wkScene() override;
    wkScene(const wkScene&) = delete;
    wkScene& operator=(const wkScene&) = delete;

    // The device that draws; null while there is none.
    void SetDevice(wkGraphicsDevice* device);
    // Loads the map of that file ("test.xml"), freeing the one before with all its entities; false
    // when the map's files do not load, with one log record that names the file.
    bool LoadMap(const std::string& file);
    // Frees the map and every entity, except the meshes of LoadMesh, which belong to no map.
    void Unload();
    // Told of every entity just before it is freed, so that what follows it (effects) can let go.
    using ReleaseListener = std::function<void(wkIEntity&)>;
    void SetReleaseListener(ReleaseListener listener) { releaseListener = std::move(listener); }

    // wkIEntityFactory
    wkIEntity* CreateEntity(const std::string& model) override { return CreateModelInstance(model); }
    std::optional<wkBox> GetModelBox(const std::string& model) override;
    wkIEntity* LoadMesh(const std::string& model) override;

    // wkIWorld
    wkIMap* GetMap() override { return map.get(); }
    wkIEntity* PickEntity(const wkPoint3& origin, const wkPoint3& direction, bool unitsOnly) override;
    bool RayToGround(const wkPoint3& origin, const wkPoint3& direction, wkPoint3& point) const override;
    float GetHeightAt(float x, float z) const override;
    int32_t AddVisibilityDisc(float x, float z, float radius) override;
    void MoveVisibilityDisc(int32_t handle, float x, float z) override;
    void RemoveVisibilityDisc(int32_t handle) override;
    void MarkVisited(float x, float z, float radius) override;
    wkFogState GetFogState(int32_t cellX, int32_t cellY) const override;
    void SetFogEnabled(bool on) override { fogEnabled = on; }
    wkFogTexture GetFogTexture() override;
    float GetHeadingAngle() const override;
    void Draw(float seconds) override;
    wkIEntity* CreateModelInstance(const std::string& model) override;
    void SetShadowsEnabled(bool on) override;

    // The figures drawn and animated in the last frame, for the tests of culling.
    uint32_t GetDrawnCount() const { return drawnCount; }

private:
    // The entities of one model, drawn together with one call a pass.
    struct Batch {
        wkModel* model = nullptr;
        bool seeThrough = false;
        bool casts = false; // casts a shadow
        std::vector<wkSceneEntity*> entities;
        std::vector<wkSceneEntity*> ownUnits; // those that show behind buildings
        int32_t base = 0;                     // texel of the first instance in the frame's buffer
    };

    std::shared_ptr<wkIEntity> MakeBuilding(uint32_t id, wkMap& onMap, const wkPlacedEntity& placed,
                                            const wkMapData& mapData);
    std::unique_ptr<wkSceneEntity> MakeInstance(const std::string& model);
    wkSceneEntity::Hooks HooksFor(bool instance);
    void FreeEntity(wkSceneEntity& entity);
    void RenderNow(wkSceneEntity& entity);
    void RetireGpu();
    bool LoadShaders();
    std::vector<Batch> GatherBatches(float seconds);
    void KeepOwnUnitsThatBuildingsMayHide(std::vector<Batch>& batches);
    void PackInstances(std::vector<Batch>& batches);
    void DrawShadows(std::vector<Batch>& batches);
    void DrawTerrain();
    void DrawBatches(std::vector<Batch>& batches, bool seeThrough);
    void MarkOccludedUnits(std::vector<Batch>& batches);
    void SetLighting(wkGlShader& shader);
    void DrawBatch(wkGlShader& shader, const Batch& batch, const std::vector<wkSceneEntity*>& which,
                   int32_t base);

    const wkIFileSystem& files;
    const wkPathResolver& data;
    wkGraphicsDevice* device = nullptr;
    wkModelCache models;

    wkOwned<wkIMap> map;
    std::unique_ptr<wkTerrain> terrain;
    std::unique_ptr<wkFogOfWar> fog;
    std::vector<std::shared_ptr<wkSceneEntity>> buildings; // the map's, by its order, which it shares
    std::vector<std::unique_ptr<wkSceneEntity>> instances; // model instances, in creation order
    std::vector<std::unique_ptr<wkSceneEntity>> meshes;    // drawn only by their Render; kept across maps
    ReleaseListener releaseListener;
    std::vector<std::unique_ptr<wkTerrain>> retiredTerrain;
    std::vector<std::unique_ptr<wkFogOfWar>> retiredFog;

    // Each program of the models and of the ground is built once for each choice of the settings that
    // leave work out of it: by shadows (models), and by shadows and the ground's relief (ground).
    std::unique_ptr<wkGlShader> modelShaders[2], terrainShaders[2][2], depthShader;
    wkGlShader& ModelShader() { return *modelShaders[shadowsEnabled]; }
    bool shadersTried = false, shadersLoaded = false;
    wkShadowMap shadows;
    GLuint instanceBuffer = 0, instanceTexture = 0;
    std::vector<float> packed;

    bool fogEnabled = true;
    bool shadowsEnabled = true; // r_shadows_enabled, as this frame reads it
    uint32_t drawnCount = 0;
};
