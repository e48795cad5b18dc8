// The unit states beyond the base's idle, walking and running, and the animation clip that a figure or a
// vehicle plays in each: what the program asks a unit's model for by name.
#pragma once

#include "Game/Common/Units/wkIBaseUnit.h"

#include <cstdint>

// The unit states beyond the base's idle, walking and running, as the server sets them.
enum ClientUnitState : uint32_t {
    StateRandomIdle = 1,
    StateAttacking = 4,
    StateAttackHit = 5,
    StateAttackMelee1 = 6,
    StateAttackMelee2 = 7,
    StateRecruiting = 8,
    StateRepairing = 11,
    StateHealing = 12,
    StatePraying = 16,
    StateUsingAbility = 18,
    StateDying = 19,
    StateDead = 20,
    kUnitStateCount = 21,
};

struct kaStateClip {
    uint32_t state;
    const char* clip;
    bool meleeOnly; // only a unit that fights hand to hand looks for it
};

// The states without a clip here play none.
inline constexpr kaStateClip kStateClips[] = {
    {StateIdle, "idle", false},
    {StateRandomIdle, "random", false},
    {StateWalking, "walk", false},
    {StateRunning, "run", false},
    {StateAttacking, "attack_idle", false},
    {StateAttackHit, "attack", false},
    {StateAttackMelee1, "attack1", true},
    {StateAttackMelee2, "attack2", true},
    {StatePraying, "pray", false},
    {StateDying, "death", false},
    {StateDead, "death_idle", false},
};

// A model without the praying clip kneels with this one.
inline constexpr const char* kPrayFallbackClip = "random";
