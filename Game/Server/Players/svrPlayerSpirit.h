// What the spirit steps of a player share with the units and items that call them.
#pragma once

#include <string>

namespace svrPlayerSpirit {

// The class words of svrPlayer::SpawnSpecialUnit: a dead soldier's widow and orphan, and a special unit.
inline constexpr const char* kSoldierWord = "Soldier";
inline constexpr const char* kSpecialWord = "Special";

// A template's "base" cat word as a number: a decimal text used up entirely, anything else 0.
float ReadBaseNumber(const std::string& text);

} // namespace svrPlayerSpirit
