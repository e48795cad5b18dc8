// The rules that the condition families share: how a unit is matched against a side and a type word, the
// owner test, a player given by id or by start position, the comparisons, and the report of a condition
// that misses the unit it needs. A missing unit makes a condition false; it never ends the dispatch.
#pragma once

#include "Game/Server/Script/svrScriptLog.h"
#include "Game/Server/Script/svrScriptManager.h"

#include <cstdint>
#include <string>

class kaServerUnit;

namespace ScriptMatch {

// The defaults of the type and side parameters: any unit, any side.
inline constexpr const char* kAnyUnit = "AnyUnit";
inline constexpr const char* kAnySide = "AnySide";

// A player by id or, with the flag, by the start position (native zone) it took.
struct Player {
    uint8_t id = svrScriptManager::kAnyPlayer;
    bool byZone = false;
};

// The player word of a parameter: a leading "Z" or "z" selects by start position, the rest is read as a
// decimal number, an empty text gives player 0, and exactly "#def" gives any player.
Player ReadPlayer(const std::string& text);

// Whether the unit is on the side; any unit is on ScriptSideAny.
bool SideMatches(const kaServerUnit& unit, int side);
// The literal type test: the unit's template bears exactly that name, so the filter words of
// CheckUnitType mean nothing here.
bool IsOfTemplate(const kaServerUnit& unit, const std::string& name);
// The unit match: the side (never inverted), then CheckUnitType with the word, inverted by `invert`.
bool UnitMatches(const kaServerUnit& unit, int side, const std::string& type, bool invert);
// The owner test: any owner for kAnyPlayer, else the player must exist and own the unit.
bool OwnerMatches(const kaServerUnit& unit, const Player& player);

// By a ScriptCompare code: the game's value first, the script's second. Any other code fails.
template <typename T>
bool Compare(const T& value, int code, const T& reference) {
    switch (code) {
    case ScriptCompareLess:
        return value < reference;
    case ScriptCompareLessEqual:
        return value <= reference;
    case ScriptCompareEqual:
        return value == reference;
    case ScriptCompareGreater:
        return value > reference;
    case ScriptCompareGreaterEqual:
        return value >= reference;
    default:
        return false;
    }
}

// The unit, or null after the plain error block of the place that needed it.
kaServerUnit* Require(kaServerUnit* unit, const ScriptLog::Where& where);

} // namespace ScriptMatch
