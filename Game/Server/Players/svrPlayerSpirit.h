// What the spirit steps of a player share with the units and items that call them.
#pragma once

#include <string>

namespace svrPlayerSpirit {

// The class words of svrPlayer::SpawnSpecialUnit: a dead soldier's widow and orphan, and a special unit.
inline constexpr const char* kSoldierWord = "Soldier";
inline constexpr const char* kSpecialWord = "Special";

// The special unit of each roll of rand() % 10; rolls past the lists make nothing.
inline constexpr const char* kGoodSpecials[] = {"PrayerWarrior", "PrayerWarrior", "Saint", "Saint", "Angel"};
inline constexpr const char* kEvilSpecials[] = {"LostSoul", "EvilSpirit", "Imp", "Hellraiser", "Demon"};
// What a dead soldier may leave in its side's widow zone.
inline constexpr const char* kWidow = "Widow";
inline constexpr const char* kOrphan = "Orphan";
// Male units that turn neutral take one of five names, female ones one of two: the base type word alone
// or followed by a digit from 1 up.
inline constexpr int kMaleNames = 5;
inline constexpr int kFemaleNames = 2;

// A template's "base" cat word as a number: a decimal text used up entirely, anything else 0.
float ReadBaseNumber(const std::string& text);

} // namespace svrPlayerSpirit
