// The program's world of a real engine core, with every model instance it makes wrapped so that a test
// can see which clips the unit plays on it. Everything else goes to the real entity.
#pragma once

#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIWorld.h"
#include "Tests/Support/MockCore.h"

#include <memory>
#include <string>
#include <vector>

namespace Tests {

// A pass-through: each call goes to the real entity, and Play, PlayOnce and Release also leave a
// trace here. Positions, yaw, colour and animation speed are therefore the real entity's own
// values, and a test may read them through the wrapper. A new method of the interface needs its
// own line of forwarding here.
class RecordingEntity final : public wkIEntity {
public:
    // The pointer must not be null, since no method checks it. CreateModelInstance tests for null
    // before it makes a wrapper.
    explicit RecordingEntity(wkIEntity* real) : real(real) {}

    // The clips in the order they were started: looped ones by name, played-once ones as "once:name".
    std::vector<std::string> clips;
    // Set by Release and never cleared. The wrapper itself stays in the world's list, so a test
    // can still read this flag and the clips afterwards, while the other methods go on calling the
    // real entity even then.
    bool released = false;

    uint32_t GetId() const override { return real->GetId(); }
    void SetId(uint32_t id) override { real->SetId(id); }
    wkIMap* GetMap() const override { return real->GetMap(); }
    void AttachToMap(wkIMap* map) override { real->AttachToMap(map); }
    UnitCell GetCell() const override { return real->GetCell(); }
    wkBox GetBoundingBox(bool worldSpace) const override { return real->GetBoundingBox(worldSpace); }
    void Attach(wkIMapUnit* unit) override { real->Attach(unit); }
    void Detach() override { real->Detach(); }
    wkIMapUnit* GetUnit() const override { return real->GetUnit(); }
    const std::string& GetUnitName() const override { return real->GetUnitName(); }
    const std::string& GetMeshName() const override { return real->GetMeshName(); }
    void Release() override;
    wkEntityKind GetKind() const override { return real->GetKind(); }
    wkPoint3 GetPosition() const override { return real->GetPosition(); }
    void SetPosition(const wkPoint3& position) override { real->SetPosition(position); }
    void SetCell(UnitCell cell) override { real->SetCell(cell); }
    void SetLocalPosition(const wkPoint3& offset) override { real->SetLocalPosition(offset); }
    float GetYaw() const override { return real->GetYaw(); }
    void SetYaw(float yaw) override { real->SetYaw(yaw); }
    void SetScale(const wkPoint3& scale) override { real->SetScale(scale); }
    void SetProperty(uint32_t property, int32_t value) override { real->SetProperty(property, value); }
    int32_t GetProperty(uint32_t property) const override { return real->GetProperty(property); }
    void SetColour(const wkTint& tint) override { real->SetColour(tint); }
    wkTint GetColour() const override { return real->GetColour(); }
    void SetMaterial(wkIMaterial* material) override { real->SetMaterial(material); }
    void Render() override { real->Render(); }
    void SetWorldMatrix(const wkMatrix& world) override { real->SetWorldMatrix(world); }
    int32_t FindAnimation(const std::string& name) const override { return real->FindAnimation(name); }
    float GetAnimationLength(const std::string& name) const override {
        return real->GetAnimationLength(name);
    }
    float GetAnimationSpeed() const override { return real->GetAnimationSpeed(); }
    // Not recorded: a test reads the result back with GetAnimationSpeed, which asks the real
    // entity.
    void SetAnimationSpeed(float factor) override { real->SetAnimationSpeed(factor); }
    // The name is noted before the real entity sees it, so clips tells what was asked for, whether
    // or not the model has such an animation. Playing the same clip twice gives two entries.
    void Play(const std::string& name, float weight, float fade) override;
    // Recorded with the prefix "once:", so PlayOnce of "random" appears as "once:random" and
    // cannot be taken for a looped clip of the same name. The clip named in next is passed on but
    // gets no entry of its own.
    void PlayOnce(const std::string& name, float weight, float fadeIn, float fadeOut, float time,
                  const std::string& next) override;
    int32_t FindBone(const std::string& name) const override { return real->FindBone(name); }
    wkMatrix GetBoneMatrix(int32_t bone) const override { return real->GetBoneMatrix(bone); }
    wkMatrix GetWorldMatrix() const override { return real->GetWorldMatrix(); }

private:
    // The wrapper does not delete this; the real entity is given up through Release alone.
    wkIEntity* real;
};

// CreateModelInstance is the one method that departs from the real world; the others forward their
// arguments unchanged.
class RecordingWorld final : public wkIWorld {
public:
    explicit RecordingWorld(wkIWorld& real) : real(real) {}

    // The wrappers of every model instance made, in order; they outlive their release.
    std::vector<std::unique_ptr<RecordingEntity>> made;
    // A model name that CreateModelInstance refuses, as for a model that is missing.
    std::string refused;

    wkIMap* GetMap() override { return real.GetMap(); }
    // Gives back what the real world finds, which knows nothing of the wrappers. The result is
    // thus not the pointer that CreateModelInstance gave out for the same model, and the two must
    // not be compared.
    wkIEntity* PickEntity(const wkPoint3& origin, const wkPoint3& direction, bool unitsOnly) override {
        return real.PickEntity(origin, direction, unitsOnly);
    }
    bool RayToGround(const wkPoint3& origin, const wkPoint3& direction, wkPoint3& point) const override {
        return real.RayToGround(origin, direction, point);
    }
    float GetHeightAt(float x, float z) const override { return real.GetHeightAt(x, z); }
    int32_t AddVisibilityDisc(float x, float z, float radius) override {
        return real.AddVisibilityDisc(x, z, radius);
    }
    void MoveVisibilityDisc(int32_t handle, float x, float z) override {
        real.MoveVisibilityDisc(handle, x, z);
    }
    void RemoveVisibilityDisc(int32_t handle) override { real.RemoveVisibilityDisc(handle); }
    void MarkVisited(float x, float z, float radius) override { real.MarkVisited(x, z, radius); }
    wkFogState GetFogState(int32_t x, int32_t y) const override { return real.GetFogState(x, y); }
    void SetFogEnabled(bool on) override { real.SetFogEnabled(on); }
    wkFogTexture GetFogTexture() override { return real.GetFogTexture(); }
    float GetHeadingAngle() const override { return real.GetHeadingAngle(); }
    void Draw(float seconds) override { real.Draw(seconds); }
    // The pointer belongs to made and lives as long as this world. Growing the vector moves the
    // owning pointers and not the wrappers, so earlier results stay valid.
    wkIEntity* CreateModelInstance(const std::string& model) override;
    void SetShadowsEnabled(bool on) override { real.SetShadowsEnabled(on); }

private:
    // Held by reference, so the real world must outlive this one.
    wkIWorld& real;
};

// A core that hands out the recording world and the real core's device, and has no sound.
class RecordingCore : public testing::NiceMock<MockCore> {
public:
    // Keeps hold of both arguments without owning them: the world's address is what GetWorld
    // returns, and the real core is asked anew at each call for the device and the file system.
    RecordingCore(wkICore& real, RecordingWorld& world);
};

} // namespace Tests
