// A drawn entity of the scene: a model instance or a building that the client's map placed. It is a
// wkIEntity, with a place in the world, properties that change how it is drawn and picked, and, for
// an animated model, named clips and bones.
//
// Clips play on tracks: Play starts a looping clip and fades the others out; PlayOnce plays a clip
// for a while and then goes on with a follow-up. A clip or bone that the model lacks is harmless:
// its index is -1 and playing it changes nothing.
#pragma once

#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkMatrix.h"

#include <string>

// The property numbers of SetProperty and GetProperty.
enum wkEntityProperty : uint32_t {
    kEntityCastsShadow = 3, // 1 casts a shadow (default)
    kEntityIsUnit = 4,      // 1 the body of a unit: picked as one
    kEntityHidden = 9,      // 1 neither drawn nor picked
    kEntityFogged = 10,     // 1 under the fog: neither drawn nor picked
    kEntityOwnUnit = 11,    // 1 one of the local player's: "Draw_OccludedUnits" shows it behind buildings
    kEntityUnpickable = 12, // 1 never picked
    kEntityColour = 13,     // the tint, through SetColour
    kEntityBlendMode = 14,  // kBlendSeeThrough or kBlendNormal
};

enum wkEntityBlendMode : int32_t {
    kBlendSeeThrough = 0, // drawn half transparent
    kBlendNormal = 2,
};

// What a picked entity is.
enum wkEntityKind : int32_t {
    kEntityKindModel = 0,
    kEntityKindUnit = 1, // an animated figure
    kEntityKindVehicle = 2,
    kEntityKindBuilding = 3,
};

struct wkTint {
    float red = 1, green = 1, blue = 1, alpha = 1;
};

class wkIMap;

class wkISceneEntity : public wkIEntity {
public:
    virtual wkEntityKind GetKind() const = 0;
    virtual void SetId(uint32_t id) = 0;

    // World units; y is the height above the ground's zero.
    virtual wkPoint3 GetPosition() const = 0;
    virtual void SetPosition(const wkPoint3& position) = 0;
    // Moves to the cell's corner, keeping the place inside the cell.
    virtual void SetCell(UnitCell cell) = 0;
    // The place inside the present cell.
    virtual void SetLocalPosition(const wkPoint3& offset) = 0;
    // Radians; 0 faces -z.
    virtual float GetYaw() const = 0;
    virtual void SetYaw(float yaw) = 0;

    virtual void SetProperty(uint32_t property, int32_t value) = 0;
    virtual int32_t GetProperty(uint32_t property) const = 0;
    virtual void SetColour(const wkTint& tint) = 0;
    virtual wkTint GetColour() const = 0;

    // Clips: an index, or -1 when the model has no clip of that name.
    virtual int32_t FindAnimation(const std::string& name) const = 0;
    // Seconds; 0 for a clip the model lacks.
    virtual float GetAnimationLength(const std::string& name) const = 0;
    virtual float GetAnimationSpeed() const = 0;
    virtual void SetAnimationSpeed(float factor) = 0;
    // Loops the clip, cross-fading from what played over `fade` seconds.
    virtual void Play(const std::string& name, float weight, float fade) = 0;
    // Plays the clip for `time` seconds (fading in and out), then loops `next`.
    virtual void PlayOnce(const std::string& name, float weight, float fadeIn, float fadeOut, float time,
                          const std::string& next) = 0;

    // Bones: an index, or -1.
    virtual int32_t FindBone(const std::string& name) const = 0;
    // The bone's world matrix at the last animated frame; the entity's own for -1.
    virtual wkMatrix GetBoneMatrix(int32_t bone) const = 0;
    // The entity's world matrix: scale, yaw, then position.
    virtual wkMatrix GetWorldMatrix() const = 0;
};
