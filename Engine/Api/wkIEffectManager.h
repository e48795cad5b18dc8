// Particle effects, defined by name in the data file "Effects/effects.xml".
//
// An effect is made stopped, placed, then started. Handles are never used twice. An effect placed at a
// point ends by itself once its emitter has run its time and its last particle has died, and is then
// freed; one that emits without end (duration 0) lives until Reset. An effect on a scene entity follows
// it, and stays where the entity was last seen once the entity is gone. Effects run on game time: they
// follow the game speed and stand still while paused. Effects defined to follow the camera ("Rain",
// "Snow") fall around the camera wherever it goes.
#pragma once

#include "Engine/Api/wkGeometry.h"

#include <cstdint>
#include <string>

class wkIEntity;

enum wkEffectPlacement : int32_t {
    EffectAtPoint = 0,   // a wkPoint3 in world space
    EffectOnEntity = 2,  // a wkIEntity
    EffectDirection = 5, // a wkPoint3: the way the particles leave
    EffectAngle = 6,     // a float: yaw in radians
    EffectTarget = 7,    // a wkPoint3: where the particles head for
    EffectColour = 10,   // a uint32_t ARGB tint
};

inline constexpr int32_t kNoEffect = -1;

class wkIEffectManager {
public:
    // A new, stopped effect of that definition, or kNoEffect, with one log record naming it, when none.
    virtual int32_t Create(const std::string& name) = 0;
    // Each placement takes the value of its kind; false for an effect that is gone or a mode of
    // another kind.
    virtual bool Place(int32_t effect, int32_t mode, const wkPoint3& value) = 0;
    virtual bool Place(int32_t effect, int32_t mode, wkIEntity* entity) = 0;
    virtual bool Place(int32_t effect, int32_t mode, float value) = 0;
    virtual bool Place(int32_t effect, int32_t mode, uint32_t value) = 0;

    // Begins emitting; false for an effect that is gone.
    virtual bool Start(int32_t effect) = 0;
    // Ends the effect at once and frees it; false when it was gone already.
    virtual bool Reset(int32_t effect) = 0;
    // Drops its particles and emits again from the start.
    virtual bool Restart(int32_t effect) = 0;
    virtual bool Hide(int32_t effect) = 0;
    virtual bool Show(int32_t effect) = 0;
    virtual bool IsAlive(int32_t effect) const = 0;
    // The first live effect of that definition, or kNoEffect.
    virtual int32_t Find(const std::string& name) const = 0;
    // Ends every effect placed on the entity.
    virtual void StopOnEntity(wkIEntity* entity) = 0;

    // Once a frame, inside the frame's drawing: steps every effect by the real time since the last call,
    // on game time, frees those that are over, and draws the rest.
    virtual void Draw() = 0;

    virtual void SetPaused(bool paused) = 0;
    virtual bool IsPaused() const = 0;
    // The game speed: game seconds per real second. A negative speed stands still, as a pause does.
    virtual void SetSpeed(float speed) = 0;

protected:
    virtual ~wkIEffectManager() = default;
};
