// The program's world: the loaded map as the scene draws it, with its entities, picking and the fog of
// war. One map at a time; loading another frees the one before with all its entities.
#pragma once

#include "Engine/Api/wkGeometry.h"

#include <cstdint>
#include <string>

class wkIEntity;
class wkIMap;

// What the fog has made of a cell.
enum class wkFogState : uint8_t { Unseen = 0, Visited = 1, Visible = 2 };

// The fog texture that the minimap shares: one texel a cell, its red channel 0 unseen, 128 visited,
// 255 visible, sampled with soft edges.
struct wkFogTexture {
    uint32_t glName = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

class wkIWorld {
public:
    // The program's own map, with its placed buildings; null before a map is loaded.
    virtual wkIMap* GetMap() = 0;

    // The first entity on the ray that can be picked: not hidden, fogged or unpickable, and a unit's
    // body (kEntityIsUnit) when `unitsOnly`. Terrain never blocks the pick. Null when none.
    virtual wkIEntity* PickEntity(const wkPoint3& origin, const wkPoint3& direction, bool unitsOnly) = 0;
    // Where the ray meets the ground, on the map or off it (off it the ground lies at 0); false when
    // the ray runs level or up.
    virtual bool RayToGround(const wkPoint3& origin, const wkPoint3& direction, wkPoint3& point) const = 0;
    // The ground's height at a world point, anywhere; 0 off the map.
    virtual float GetHeightAt(float x, float z) const = 0;

    // Fog of war. A disc lights the cells within `radius` world units of (x, z) while it lives;
    // handles are never 0 and never reused.
    virtual int32_t AddVisibilityDisc(float x, float z, float radius) = 0;
    virtual void MoveVisibilityDisc(int32_t handle, float x, float z) = 0;
    virtual void RemoveVisibilityDisc(int32_t handle) = 0;
    // Counts the cells within `radius` world units of (x, z) as visited, as a disc that lit them once
    // would have left them: the seen areas that a resumed game brings back.
    virtual void MarkVisited(float x, float z, float radius) = 0;
    virtual wkFogState GetFogState(int32_t cellX, int32_t cellY) const = 0;
    virtual void SetFogEnabled(bool on) = 0;
    virtual wkFogTexture GetFogTexture() = 0;
    // What the compass adds to the view's angle (radians from the world's east toward its north) to turn
    // its picture, whose needle is drawn pointing up: minus the quarter turn from east to north, so that
    // the needle stands upright while the camera looks north.
    virtual float GetHeadingAngle() const = 0;

    // Advances the clips of what is in view by `seconds` of game time (0 while paused) and draws the
    // world through the device's camera: terrain, buildings and models with their shadows; where own
    // units stand behind buildings, the material "Draw_OccludedUnits" can then show them
    // (wkIMaterial.h). Between the device's BeginFrame and EndFrame.
    virtual void Draw(float seconds) = 0;
    // A new model instance of the named model ("soldier", "RallyFlag.x"), or null when there is none
    // or it is damaged, with one log record that names it. The caller releases it.
    virtual wkIEntity* CreateModelInstance(const std::string& model) = 0;
    // Shadows on or off; the setting r_shadows_enabled drives it.
    virtual void SetShadowsEnabled(bool on) = 0;

protected:
    virtual ~wkIWorld() = default;
};
