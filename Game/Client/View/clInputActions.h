// The named input actions of the game view. Each is a native callback that the game view stores as a
// Lua global of its name; "input.cfg" binds keys to those names, and the engine's key binder calls
// the callback when a bound key event happens, with the event kind and the state of every key.
//
//     bind("Ctrl+Numpad1", "camSavePosition")   -- in input.cfg's game_bind
#pragma once

#include "Engine/Api/wkIKeyboard.h"

#include <array>
#include <cstdint>
#include <span>

struct clInputAction {
    const char* name;
    wkKeyBindingAction callback;
};

// A camera place kept under a numpad digit for the whole run of the program.
struct clCameraSlot {
    bool saved = false;
    float position[3] = {};
    // Pitch, yaw.
    float angles[2] = {};
};

inline constexpr uint32_t kCameraSlotCount = 10;

// The actions in the order in which they are registered.
std::span<const clInputAction> GetInputActions();
std::array<clCameraSlot, kCameraSlotCount>& GetCameraSlots();

// The yaws, in [0, 2 pi), that the discrete turns step to from `yaw`.
float DiscreteYawRight(float yaw);
float DiscreteYawLeft(float yaw);
