// One running effect: its emitter and its particles, stepped on game time.
#pragma once

#include "wkEffectDefinition.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class wkIEntity;

// One particle as the renderer draws it: a square facing the camera.
struct wkParticleSprite {
    wkPoint3 position;
    float size = 0.0f;
    uint32_t colour = 0; // ARGB
};

class wkEffect {
public:
    wkEffect(std::string name, const wkEffectDefinition& definition, uint32_t seed);

    const std::string& Name() const { return name; }
    const wkEffectDefinition& Definition() const { return definition; }

    void SetPosition(const wkPoint3& point) { position = point; }
    const wkPoint3& Position() const { return position; }
    void SetDirection(const wkPoint3& way) { direction = way; }
    void SetAngle(float yaw) { angle = yaw; }
    void SetTarget(const wkPoint3& point);
    void SetTint(uint32_t argb) { tint = argb; }
    void Attach(wkIEntity* on) { entity = on; }
    wkIEntity* Entity() const { return entity; }

    void Start();
    // Drops the particles and begins again.
    void Restart();
    void SetHidden(bool on) { hidden = on; }
    bool IsHidden() const { return hidden; }

    // Moves the emitter to `origin` and runs `seconds` of game time.
    void Step(float seconds, const wkPoint3& origin);
    // The emitter has run its time and the last particle has died.
    bool IsOver() const;
    size_t ParticleCount() const { return particles.size(); }
    void Gather(std::vector<wkParticleSprite>& out) const;

private:
    struct Particle {
        wkPoint3 position;
        wkPoint3 velocity;
        float age = 0.0f;
    };

    void Emit(uint32_t count, const wkPoint3& origin);
    wkPoint3 LaunchDirection();
    wkPoint3 BirthPlace(const wkPoint3& origin);
    float Uniform(float low, float high);

    std::string name;
    wkEffectDefinition definition;
    std::minstd_rand random;
    std::vector<Particle> particles;
    wkPoint3 position;
    wkPoint3 direction;
    wkPoint3 target;
    bool hasTarget = false;
    float angle = 0.0f;
    uint32_t tint = 0xFFFFFFFF;
    wkIEntity* entity = nullptr;
    bool started = false;
    bool hidden = false;
    float emitted = 0.0f; // seconds of emitting so far
    float owed = 0.0f;    // fractions of a particle not yet emitted
};
