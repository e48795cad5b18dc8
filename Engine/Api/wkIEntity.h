// A scene entity: a model instance, or an object placed on a map (a building, a scroll). On a map its
// id lies in the map's id space and is the same on every load. An entity outlives the unit that uses it
// as its body, and can be attached to another one.
//
// It has a place in the world, properties that change how it is drawn and picked, and, for an animated
// model, named clips and bones. Clips play on tracks: Play starts a looping clip and fades the others
// out; PlayOnce plays a clip for a while and then goes on with a follow-up. A clip or bone that the
// model lacks is harmless: its index is -1 and playing it changes nothing.
//
// None of this needs a window: the server creates entities to learn the size of a unit's model. Such
// an entity keeps its place and properties, has no clips, and draws nothing.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Engine/Api/wkMatrix.h"

#include <cstdint>
#include <optional>
#include <string>

class wkIMap;
class wkIMapUnit;
class wkIMaterial;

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
    kEntityMaterial = 15,   // the material it is drawn with, through SetMaterial
};

enum wkEntityBlendMode : int32_t {
    kBlendSeeThrough = 0, // drawn half transparent
    kBlendNormal = 2,
};

// What an entity is.
enum wkEntityKind : int32_t {
    kEntityKindModel = 0,
    kEntityKindUnit = 1, // an animated figure
    kEntityKindVehicle = 2,
    kEntityKindBuilding = 3, // a placed object: a building, or a still model that is a unit's body
};

struct wkTint {
    float red = 1, green = 1, blue = 1, alpha = 1;
};

class wkIEntity {
public:
    // The id that its map or its unit gave it; 0 for a model instance that has none.
    virtual uint32_t GetId() const = 0;
    virtual void SetId(uint32_t id) = 0;
    // The map that placed the entity or that it was attached to, or null.
    virtual wkIMap* GetMap() const = 0;
    // Puts the entity on that map, keeping its id and place; null takes it off. A placed entity stays
    // on its own map.
    virtual void AttachToMap(wkIMap* map) = 0;
    virtual wkEntityKind GetKind() const = 0;

    // The cell under the entity's centre.
    virtual UnitCell GetCell() const = 0;
    // Moves to the cell's corner, keeping the place inside the cell.
    virtual void SetCell(UnitCell cell) = 0;
    // The place inside the present cell.
    virtual void SetLocalPosition(const wkPoint3& offset) = 0;
    // World units; y is the height above the ground's zero.
    virtual wkPoint3 GetPosition() const = 0;
    virtual void SetPosition(const wkPoint3& position) = 0;
    // Radians; 0 faces -z.
    virtual float GetYaw() const = 0;
    virtual void SetYaw(float yaw) = 0;
    // Stretches the model along its own axes; (1, 1, 1) from the start.
    virtual void SetScale(const wkPoint3& scale) = 0;
    // World units. In world space, or in the model's own space when `worldSpace` is false.
    virtual wkBox GetBoundingBox(bool worldSpace = true) const = 0;
    // The entity's world matrix: scale, yaw, then position; or the one that SetWorldMatrix gave, until
    // the position, cell, yaw or scale is set again.
    virtual wkMatrix GetWorldMatrix() const = 0;
    virtual void SetWorldMatrix(const wkMatrix& world) = 0;

    // Makes the unit the entity's user; null leaves it without one.
    virtual void Attach(wkIMapUnit* unit) = 0;
    // Leaves the entity without a user, as Attach (null) does.
    virtual void Detach() = 0;
    virtual wkIMapUnit* GetUnit() const = 0;

    // The unit template that a placed object names; empty when the map gives none.
    virtual const std::string& GetUnitName() const = 0;
    // The model's name, without folder or extension.
    virtual const std::string& GetMeshName() const = 0;

    virtual void SetProperty(uint32_t property, int32_t value) = 0;
    virtual int32_t GetProperty(uint32_t property) const = 0;
    virtual void SetColour(const wkTint& tint) = 0;
    virtual wkTint GetColour() const = 0;
    // Draws the entity with that material of the device's (wkIMaterial.h) in place of its own look;
    // null gives its own look back.
    virtual void SetMaterial(wkIMaterial* material) = 0;

    // Draws the entity at once, with its world matrix, colour and material, into the frame between the
    // device's BeginFrame and EndFrame, unless it is hidden. The world draws its entities by itself;
    // this is for a mesh of wkIEntityFactory::LoadMesh. Without a window it draws nothing.
    virtual void Render() = 0;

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

    // Frees a model instance. A placed entity belongs to its map, which frees it; there Release does
    // nothing more than Detach.
    virtual void Release() = 0;

protected:
    virtual ~wkIEntity() = default;
};

class wkIEntityFactory {
public:
    // A new model instance of the named model ("RallyFlag", any extension), or null when there is none.
    // The caller releases it.
    virtual wkIEntity* CreateEntity(const std::string& model) = 0;
    // A model that stands in no world: the world neither draws nor picks it, and it shows only where
    // Render draws it (a marker drawn several times a frame). Null as for CreateEntity; the caller
    // releases it.
    virtual wkIEntity* LoadMesh(const std::string& model) = 0;
    // The world box that a new instance of the named model has where it is made, without making one;
    // none as for CreateEntity. Safe on any thread: the server measures its units with it while the
    // program draws.
    virtual std::optional<wkBox> GetModelBox(const std::string& model) = 0;

protected:
    virtual ~wkIEntityFactory() = default;
};
