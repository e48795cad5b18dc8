// A drawn entity: a model, its place, its properties and the clips that play on it. The scene owns
// it; Release frees a model instance, while a building that the map placed stays with its map.
#pragma once

#include "Engine/Api/wkIEntity.h"
#include "Engine/Graphics/wkModel.h"

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class wkSceneEntity final : public wkIEntity {
public:
    // What the scene does for its entities.
    struct Hooks {
        std::function<void(wkSceneEntity&)> release; // frees a model instance; empty for a placed one
        std::function<void(wkSceneEntity&)> render;  // draws it at once
    };

    wkSceneEntity(std::shared_ptr<wkModel> model, std::string meshName, Hooks hooks);

    // Marks the entity as the map's building `id`, standing there until the map goes.
    void PlaceOnMap(uint32_t id, wkIMap& map, const std::string& unitName);

    uint32_t GetId() const override { return id; }
    void SetId(uint32_t newId) override { id = newId; }
    wkIMap* GetMap() const override { return map; }
    void AttachToMap(wkIMap* onMap) override;
    wkEntityKind GetKind() const override;
    UnitCell GetCell() const override;
    wkBox GetBoundingBox(bool worldSpace = true) const override;
    void Attach(wkIMapUnit* user) override { unit = user; }
    void Detach() override { unit = nullptr; }
    wkIMapUnit* GetUnit() const override { return unit; }
    const std::string& GetUnitName() const override { return unitName; }
    const std::string& GetMeshName() const override { return meshName; }
    void Release() override;

    wkPoint3 GetPosition() const override { return {position.x, position.y, position.z}; }
    void SetPosition(const wkPoint3& p) override;
    void SetCell(UnitCell cell) override;
    void SetLocalPosition(const wkPoint3& offset) override;
    float GetYaw() const override { return yaw; }
    void SetYaw(float radians) override;
    void SetScale(const wkPoint3& s) override;
    void SetProperty(uint32_t property, int32_t value) override { properties[property] = value; }
    int32_t GetProperty(uint32_t property) const override;
    void SetColour(const wkTint& t) override { tint = t; }
    wkTint GetColour() const override { return tint; }
    void SetMaterial(wkIMaterial* m) override { material = m; }
    void Render() override;
    int32_t FindAnimation(const std::string& name) const override { return model->FindClip(name); }
    float GetAnimationLength(const std::string& name) const override;
    float GetAnimationSpeed() const override { return speed; }
    void SetAnimationSpeed(float factor) override { speed = factor; }
    void Play(const std::string& name, float weight, float fade) override;
    void PlayOnce(const std::string& name, float weight, float fadeIn, float fadeOut, float time,
                  const std::string& next) override;
    int32_t FindBone(const std::string& name) const override { return model->FindNode(name); }
    wkMatrix GetBoneMatrix(int32_t bone) const override;
    wkMatrix GetWorldMatrix() const override;
    void SetWorldMatrix(const wkMatrix& world) override;

    // The scene's side.
    wkModel& GetModel() const { return *model; }
    // The material it is drawn with in place of its own look, or null.
    wkIMaterial* GetMaterial() const { return material; }
    const std::shared_ptr<wkModel>& GetModelPointer() const { return model; }
    glm::mat4 WorldMatrix() const;
    // Advances the clips by `seconds` of game time; with `pose` also works out the bones.
    void Animate(float seconds, bool pose);
    // The clip that the entity fades toward: the largest target weight, the newest of equals; -1 while
    // none plays.
    int32_t GetLeadingClip() const;
    // Model space, inverse bind applied: one a bone.
    const std::vector<glm::mat4>& GetBones() const { return bones; }
    bool IsDrawn() const;
    bool IsPickable(bool unitsOnly) const;
    // The centre and radius of a sphere around the entity, world units.
    glm::vec4 GetBounds() const;

private:
    struct Track {
        int32_t clip = -1;
        float time = 0;     // seconds into the clip
        float weight = 0;   // present weight
        float target = 1;   // weight it fades toward
        float fadeRate = 0; // weight a second
        bool loop = true;
        float left = -1; // seconds a play-once clip still plays; below 0 for a loop
        float fadeOut = 0;
        std::string next; // the loop that follows a play-once clip
    };
    void FadeOthers(float fade);
    void Pose();

    std::shared_ptr<wkModel> model;
    std::string meshName;
    std::string unitName;
    Hooks hooks;
    uint32_t id = 0;
    wkIMap* map = nullptr;
    wkIMapUnit* unit = nullptr;
    glm::vec3 position{0.0f};
    float yaw = 0;
    glm::vec3 scale{1.0f};
    std::optional<glm::mat4> explicitWorld; // from SetWorldMatrix, until the place is set again
    bool placedOnMap = false;
    std::map<uint32_t, int32_t> properties;
    wkTint tint;
    wkIMaterial* material = nullptr;
    float speed = 1;
    std::vector<Track> tracks;
    std::vector<glm::mat4> nodeMatrices; // model space, at the last pose
    std::vector<glm::mat4> bones;
};
