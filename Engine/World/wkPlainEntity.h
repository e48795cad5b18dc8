// An entity that nothing draws: an object that the server's map placed, or a model instance made
// without a window. It knows its model's box, keeps its place and properties, has no clips or bones,
// and Render has nothing to draw on.
#pragma once

#include "Engine/Api/wkIEntity.h"

#include <map>
#include <optional>
#include <string>

class wkPlainEntity final : public wkIEntity {
public:
    // Who frees the entity: its map, or the caller through Release.
    enum class Owner { Map, Caller };

    // `box` lies in the model's own space, around its foot at the origin.
    wkPlainEntity(Owner owner, wkEntityKind kind, std::string meshName, std::string unitName,
                  const wkBox& box);
    ~wkPlainEntity() override = default;
    wkPlainEntity(const wkPlainEntity&) = delete;
    wkPlainEntity& operator=(const wkPlainEntity&) = delete;

    uint32_t GetId() const override { return id; }
    void SetId(uint32_t newId) override { id = newId; }
    wkIMap* GetMap() const override { return map; }
    void AttachToMap(wkIMap* onMap) override;
    wkEntityKind GetKind() const override { return kind; }

    UnitCell GetCell() const override;
    void SetCell(UnitCell cell) override;
    void SetLocalPosition(const wkPoint3& offset) override;
    wkPoint3 GetPosition() const override { return position; }
    void SetPosition(const wkPoint3& p) override;
    float GetYaw() const override { return yaw; }
    void SetYaw(float radians) override;
    void SetScale(const wkPoint3& s) override;
    wkBox GetBoundingBox(bool worldSpace = true) const override;
    wkMatrix GetWorldMatrix() const override;
    void SetWorldMatrix(const wkMatrix& world) override { explicitWorld = world; }

    void Attach(wkIMapUnit* user) override { unit = user; }
    void Detach() override { unit = nullptr; }
    wkIMapUnit* GetUnit() const override { return unit; }
    const std::string& GetUnitName() const override { return unitName; }
    const std::string& GetMeshName() const override { return meshName; }

    void SetProperty(uint32_t property, int32_t value) override { properties[property] = value; }
    int32_t GetProperty(uint32_t property) const override;
    void SetColour(const wkTint& t) override { tint = t; }
    wkTint GetColour() const override { return tint; }
    // Nothing draws a plain entity.
    void SetMaterial(wkIMaterial*) override {}
    void Render() override {}

    int32_t FindAnimation(const std::string&) const override { return -1; }
    float GetAnimationLength(const std::string&) const override { return 0.0f; }
    float GetAnimationSpeed() const override { return speed; }
    void SetAnimationSpeed(float factor) override { speed = factor; }
    void Play(const std::string&, float, float) override {}
    void PlayOnce(const std::string&, float, float, float, float, const std::string&) override {}
    int32_t FindBone(const std::string&) const override { return -1; }
    wkMatrix GetBoneMatrix(int32_t) const override { return GetWorldMatrix(); }

    void Release() override;

private:
    const Owner owner;
    const wkEntityKind kind;
    const std::string meshName;
    const std::string unitName;
    const wkBox box;
    uint32_t id = 0;
    wkIMap* map = nullptr;
    wkIMapUnit* unit = nullptr;
    wkPoint3 position;
    float yaw = 0.0f;
    wkPoint3 scale{1.0f, 1.0f, 1.0f};
    std::optional<wkMatrix> explicitWorld;
    std::map<uint32_t, int32_t> properties;
    wkTint tint;
    float speed = 1.0f;
};
