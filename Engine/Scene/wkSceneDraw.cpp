#include "Engine/Graphics/wkGraphicsDevice.h"
#include "Engine/Graphics/wkRenderSettings.h"
#include "Stockpile/CfgVar.h"
#include "wkScene.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>
#include <unordered_map>

// The options dialog turns shadows on and off by this name.
Cfg::Var<bool> r_shadows_enabled("r_shadows_enabled", true, "Buildings, people and vehicles cast shadows");

namespace {

// Toward the sun: high in the north-west, behind the default camera (which looks along +z, south), so
// that the faces the player sees stand in the light and shadows fall away from him.
const glm::vec3 kTowardSun = glm::normalize(glm::vec3(-0.45f, 0.85f, -0.4f));
constexpr float kSeeThroughAlpha = 0.5f;
constexpr GLint kShadowUnit = 1;
constexpr GLint kFogUnit = 2;
constexpr GLint kInstanceUnit = 3;
constexpr int kTexelsPerMatrix = 4;
// The ground around the view point that the sun's picture covers, in world units a camera height.
constexpr float kShadowReachPerHeight = 2.2f;
constexpr float kShadowMinReach = 250.0f;
// The winding of a model's faces as the camera sees their fronts, after the turn into OpenGL's frame.
constexpr GLenum kModelFrontFace = GL_CW;
// The switches of Data/Shaders/ that leave out what a setting turns off.
constexpr const char* kWithoutShadows = "WITHOUT_SHADOWS";
constexpr const char* kWithoutBump = "WITHOUT_BUMP";
// Clip w below which a point counts as at or behind the eye.
constexpr float kBesideTheEye = 1e-3f;

// Where a bounding sphere may show: a rectangle of normalised device coordinates and the range of its
// distance from the eye, from the eight corners of the cube around it, so never too small.
struct ScreenReach {
    glm::vec2 low{1.0f}, high{-1.0f};
    float nearest = 0.0f, farthest = 0.0f;
};

ScreenReach ReachOf(const glm::mat4& viewProjection, const glm::vec4& sphere) {
    ScreenReach reach;
    bool besideTheEye = false;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 offset(corner & 1 ? sphere.w : -sphere.w, corner & 2 ? sphere.w : -sphere.w,
                               corner & 4 ? sphere.w : -sphere.w);
        const glm::vec4 clip = viewProjection * glm::vec4(glm::vec3(sphere) + offset, 1.0f);
        reach.nearest = corner == 0 ? clip.w : std::min(reach.nearest, clip.w);
        reach.farthest = corner == 0 ? clip.w : std::max(reach.farthest, clip.w);
        if (clip.w < kBesideTheEye) {
            besideTheEye = true;
            continue;
        }
        reach.low = glm::min(reach.low, glm::vec2(clip) / clip.w);
        reach.high = glm::max(reach.high, glm::vec2(clip) / clip.w);
    }
    // A sphere that reaches past the eye may show anywhere.
    if (besideTheEye) {
        reach.low = glm::vec2(-1.0f);
        reach.high = glm::vec2(1.0f);
    }
    reach.low = glm::max(reach.low, glm::vec2(-1.0f));
    reach.high = glm::min(reach.high, glm::vec2(1.0f));
    return reach;
}

// Whether something within `front` may lie on the screen over something within `behind`, and nearer.
bool MayCover(const ScreenReach& front, const ScreenReach& behind) {
    return front.low.x <= behind.high.x && behind.low.x <= front.high.x && front.low.y <= behind.high.y &&
           behind.low.y <= front.high.y && front.nearest < behind.farthest;
}

} // namespace

bool wkScene::LoadShaders() {
    if (!shadersTried) {
        shadersTried = true;
        bool loaded = true;
        for (const bool shadowed : {false, true}) {
            const std::vector<std::string> shadowSwitch =
                shadowed ? std::vector<std::string>{} : std::vector<std::string>{kWithoutShadows};
            modelShaders[shadowed] = wkGlShader::Load(data, "model.vert", "model.frag", shadowSwitch);
            loaded = loaded && modelShaders[shadowed];
            for (const bool relief : {false, true}) {
                std::vector<std::string> switches = shadowSwitch;
                if (!relief)
                    switches.push_back(kWithoutBump);
                terrainShaders[shadowed][relief] =
                    wkGlShader::Load(data, "terrain.vert", "terrain.frag", switches);
                loaded = loaded && terrainShaders[shadowed][relief];
            }
        }
        depthShader = wkGlShader::Load(data, "model.vert", "depth.frag");
        shadersLoaded = loaded && depthShader;
    }
    return shadersLoaded;
}

void wkScene::Draw(float seconds) {
    if (!device || !device->IsHeld())
        return;
    RetireGpu();
    if (!LoadShaders())
        return;
    if (terrain && !terrain->LoadTextures(data, wkRenderSettings::TextureDivisor()))
        terrain.reset();
    auto batches = GatherBatches(seconds);
    KeepOwnUnitsThatBuildingsMayHide(batches);
    PackInstances(batches);
    shadowsEnabled = r_shadows_enabled;
    if (shadowsEnabled)
        DrawShadows(batches);
    device->BindSceneTarget();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glStencilMask(0xFF);
    DrawTerrain();
    DrawBatches(batches, false);
    MarkOccludedUnits(batches);
    DrawBatches(batches, true);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

std::vector<wkScene::Batch> wkScene::GatherBatches(float seconds) {
    std::vector<Batch> batches;
    // Per see-through and shadow flags: model -> its batch, batches in first-seen order.
    std::unordered_map<const wkModel*, size_t> index[2][2];
    const wkCamera& camera = device->Camera();
    drawnCount = 0;
    const auto add = [&](wkSceneEntity& entity) {
        const glm::vec4 bounds = entity.GetBounds();
        const bool inView = entity.IsDrawn() && camera.IsSphereVisible(glm::vec3(bounds), bounds.w);
        // What is out of view keeps its clips' time but is not posed or drawn.
        entity.Animate(seconds, inView);
        if (!inView)
            return;
        ++drawnCount;
        const bool seeThrough = entity.GetProperty(kEntityBlendMode) == kBlendSeeThrough;
        const bool casts = entity.GetProperty(kEntityCastsShadow) != 0;
        auto [at, fresh] = index[seeThrough][casts].emplace(&entity.GetModel(), batches.size());
        if (fresh)
            batches.push_back({&entity.GetModel(), seeThrough, casts, {}, {}, 0});
        Batch& batch = batches[at->second];
        batch.entities.push_back(&entity);
        if (entity.GetProperty(kEntityOwnUnit))
            batch.ownUnits.push_back(&entity);
    };
    for (auto& entity : buildings)
        add(*entity);
    for (auto& entity : instances)
        add(*entity);
    return batches;
}

void wkScene::KeepOwnUnitsThatBuildingsMayHide(std::vector<Batch>& batches) {
    // Only the pixels of opaque buildings carry the building bit when own units mark theirs, and only a
    // unit's pixels behind one of those get the occluded bit; a unit that no building can cover marks
    // nothing, so it is left out of the marking, and the bit's area is what the others may mark.
    const wkCamera& camera = device->Camera();
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    std::vector<ScreenReach> buildingReach;
    for (const Batch& batch : batches)
        if (!batch.seeThrough && batch.model->GetShape() == wkModelShape::Building)
            for (const wkSceneEntity* entity : batch.entities)
                buildingReach.push_back(ReachOf(viewProjection, entity->GetBounds()));
    wkMaterialManager& materials = device->Materials();
    const glm::vec2 pixels(static_cast<float>(device->GetWidth()), static_cast<float>(device->GetHeight()));
    for (Batch& batch : batches)
        std::erase_if(batch.ownUnits, [&](const wkSceneEntity* unit) {
            const ScreenReach reach = ReachOf(viewProjection, unit->GetBounds());
            const bool hidden =
                std::any_of(buildingReach.begin(), buildingReach.end(),
                            [&](const ScreenReach& building) { return MayCover(building, reach); });
            if (hidden) {
                // A pixel's square is reached when any of it is; one more on each side for rounding.
                const glm::ivec2 from = glm::ivec2(glm::floor((reach.low * 0.5f + 0.5f) * pixels)) - 1;
                const glm::ivec2 to = glm::ivec2(glm::ceil((reach.high * 0.5f + 0.5f) * pixels)) + 1;
                materials.AddOccludedArea(glm::max(from, glm::ivec2(0)), glm::min(to, glm::ivec2(pixels)));
            }
            return !hidden;
        });
}

void wkScene::PackInstances(std::vector<Batch>& batches) {
    packed.clear();
    for (Batch& batch : batches) {
        batch.base = static_cast<int32_t>(packed.size() / 4);
        // Own units come again after the batch, so that those behind buildings mark the stencil from one
        // range.
        std::vector<wkSceneEntity*> all = batch.entities;
        all.insert(all.end(), batch.ownUnits.begin(), batch.ownUnits.end());
        for (wkSceneEntity* entity : all) {
            const glm::mat4 world = entity->WorldMatrix();
            for (const glm::mat4& bone : entity->GetBones()) {
                const glm::mat4 m = world * bone;
                packed.insert(packed.end(), glm::value_ptr(m), glm::value_ptr(m) + 16);
            }
            const wkTint t = entity->GetColour();
            packed.insert(packed.end(),
                          {t.red, t.green, t.blue, batch.seeThrough ? t.alpha * kSeeThroughAlpha : t.alpha});
        }
    }
    if (!instanceBuffer) {
        glGenBuffers(1, &instanceBuffer);
        glGenTextures(1, &instanceTexture);
    }
    glBindBuffer(GL_TEXTURE_BUFFER, instanceBuffer);
    glBufferData(GL_TEXTURE_BUFFER,
                 static_cast<GLsizeiptr>(std::max<size_t>(packed.size(), 4) * sizeof(float)),
                 packed.empty() ? nullptr : packed.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0 + kInstanceUnit);
    glBindTexture(GL_TEXTURE_BUFFER, instanceTexture);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, instanceBuffer);
}

void wkScene::DrawBatch(wkGlShader& shader, const Batch& batch, const std::vector<wkSceneEntity*>& which,
                        int32_t base) {
    if (which.empty())
        return;
    const auto bones = static_cast<int>(batch.model->GetBoneCount());
    shader.Set("uBones", bones);
    shader.Set("uBase", base);
    batch.model->Bind();
    glDrawElementsInstanced(GL_TRIANGLES, batch.model->GetIndexCount(), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(which.size()));
}

void wkScene::DrawShadows(std::vector<Batch>& batches) {
    const wkCamera& camera = device->Camera();
    const glm::vec3 eye = camera.Eye(), d = camera.Direction();
    const float reach = d.y < -0.01f ? eye.y / -d.y : eye.y;
    const glm::vec3 centre = eye + d * reach;
    shadows.Begin(kTowardSun, centre, std::max(kShadowMinReach, eye.y * kShadowReachPerHeight),
                  wkRenderSettings::ShadowMapSize());
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    depthShader->Use();
    depthShader->Set("uViewProjection", shadows.GetMatrix());
    depthShader->Set("uShadowMatrix", glm::mat4(1.0f));
    depthShader->Set("uInstances", kInstanceUnit);
    const bool everyoneCasts = wkRenderSettings::GlobalDynamicShadows();
    // The sun sees the fronts of the closed models as the camera does its own.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(kModelFrontFace);
    for (const Batch& batch : batches) {
        const bool casts = everyoneCasts || batch.model->GetShape() == wkModelShape::Building;
        if (casts && batch.casts && !batch.seeThrough)
            DrawBatch(*depthShader, batch, batch.entities, batch.base);
    }
    glDisable(GL_CULL_FACE);
}

void wkScene::SetLighting(wkGlShader& shader) {
    const wkCamera& camera = device->Camera();
    shader.Use();
    shader.Set("uViewProjection", camera.ProjectionMatrix() * camera.ViewMatrix());
    // From world to the sun's picture's 0..1 texture space is done in the shader.
    shader.Set("uShadowMatrix", shadows.GetMatrix());
    shader.Set("uSunDirection", kTowardSun);
    shader.Set("uShadows", shadowsEnabled ? 1 : 0);
    shader.Set("uShadowMap", kShadowUnit);
    shader.Set("uLightMap", wkRenderSettings::LightMapEnabled() ? 1 : 0);
    shader.Set("uFog", kFogUnit);
    shader.Set("uInstances", kInstanceUnit);
    const bool fogOn = fogEnabled && fog;
    shader.Set("uFogOn", fogOn ? 1 : 0);
    if (fogOn)
        shader.Set("uFogScale", glm::vec2(1.0f / (fog->GetWidth() * kWorldUnitsPerCell),
                                          1.0f / (fog->GetHeight() * kWorldUnitsPerCell)));
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadows.GetTexture());
    glActiveTexture(GL_TEXTURE0 + kFogUnit);
    glBindTexture(GL_TEXTURE_2D, fogOn ? fog->Texture() : 0);
    glActiveTexture(GL_TEXTURE0);
}

void wkScene::DrawTerrain() {
    if (!terrain)
        return;
    const bool relief = wkRenderSettings::BumpEnabled();
    wkGlShader& terrainShader = *terrainShaders[shadowsEnabled][relief];
    SetLighting(terrainShader);
    terrainShader.Set("uGround", 0);
    terrainShader.Set("uBump", relief ? 1 : 0);
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    const wkCamera& camera = device->Camera();
    terrain->Draw(
        [&](const glm::vec3& centre, float radius) { return camera.IsSphereVisible(centre, radius); });
}

void wkScene::DrawBatches(std::vector<Batch>& batches, bool seeThrough) {
    SetLighting(ModelShader());
    if (seeThrough) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    // The models are closed, so a face turned away from the camera lies behind another one.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(kModelFrontFace);
    for (const Batch& batch : batches) {
        if (batch.seeThrough != seeThrough)
            continue;
        // Buildings mark the stencil, so that own units behind them can show.
        const bool building = batch.model->GetShape() == wkModelShape::Building;
        glStencilFunc(GL_ALWAYS, building ? wkMaterialManager::kStencilBuilding : 0, 0xFF);
        DrawBatch(ModelShader(), batch, batch.entities, batch.base);
    }
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void wkScene::MarkOccludedUnits(std::vector<Batch>& batches) {
    // Where an own unit stands behind a building, the stencil gets the bit that "Draw_OccludedUnits"
    // fills; nothing else of the picture changes.
    depthShader->Use();
    const wkCamera& camera = device->Camera();
    depthShader->Set("uViewProjection", camera.ProjectionMatrix() * camera.ViewMatrix());
    depthShader->Set("uShadowMatrix", glm::mat4(1.0f));
    depthShader->Set("uInstances", kInstanceUnit);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthFunc(GL_GREATER);
    glDepthMask(GL_FALSE);
    glStencilFunc(GL_EQUAL, wkMaterialManager::kStencilBuilding | wkMaterialManager::kStencilOccluded,
                  wkMaterialManager::kStencilBuilding);
    glStencilMask(wkMaterialManager::kStencilOccluded);
    for (const Batch& batch : batches) {
        if (batch.ownUnits.empty())
            continue;
        const int32_t stride = static_cast<int32_t>(batch.model->GetBoneCount()) * kTexelsPerMatrix + 1;
        DrawBatch(*depthShader, batch, batch.ownUnits,
                  batch.base + stride * static_cast<int32_t>(batch.entities.size()));
    }
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

void wkScene::SetShadowsEnabled(bool on) {
    r_shadows_enabled.Set(on);
}

void wkScene::RenderNow(wkSceneEntity& entity) {
    if (!device || !device->InFrame() || !entity.IsDrawn() || !LoadShaders())
        return;
    Batch batch{&entity.GetModel(),
                entity.GetProperty(kEntityBlendMode) == kBlendSeeThrough,
                false,
                {&entity},
                {},
                0};
    std::vector<Batch> one{batch};
    PackInstances(one);
    device->BindSceneTarget();
    wkMaterialManager& materials = device->Materials();
    wkIMaterial* material = entity.GetMaterial();
    if (material && materials.DrawsMeshes(*material)) {
        // The entity takes the material's look; a material that the caller began stays begun.
        const bool begunHere = materials.GetCurrentMaterial() != material && material->Begin(0);
        if (wkGlShader* program = materials.CurrentMeshProgram();
            program && materials.GetCurrentMaterial() == material) {
            program->Set("uInstances", kInstanceUnit);
            DrawBatch(*program, one.front(), one.front().entities, one.front().base);
        }
        if (begunHere)
            material->End();
        return;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    DrawBatches(one, one.front().seeThrough);
    glDepthFunc(GL_LESS);
}
