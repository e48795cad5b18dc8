/*
 * Answers side, type and owner questions about one unit for the condition classes, and leaves the
 * reading of words and the type and player rules to g_scriptManager. The functions keep no state
 * of their own. Require is the one that accepts a null unit.
 */
#include "Game/Server/Script/svrScriptConditionMatch.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Units/kaServerUnit.h"

namespace ScriptMatch {

namespace {

constexpr const char* kDefaultWord = "#def";

} // namespace

Player ReadPlayer(const std::string& text) {
    Player player;
    g_scriptManager.StrToPlayerId(text, player.id, player.byZone);
    // After StrToPlayerId, which writes the id as well, so that "#def" overrides whatever was read
    // from it.
    if (text == kDefaultWord)
        player.id = svrScriptManager::kAnyPlayer;
    return player;
}

bool SideMatches(const kaServerUnit& unit, int side) {
    return side == ScriptSideAny || unit.GetSide() == side;
}

bool IsOfTemplate(const kaServerUnit& unit, const std::string& name) {
    return unit.GetTemplate()->name == name;
}

bool UnitMatches(const kaServerUnit& unit, int side, const std::string& type, bool invert) {
    if (!SideMatches(unit, side))
        return false;
    return g_scriptManager.CheckUnitType(&unit, type) != invert;
}

bool OwnerMatches(const kaServerUnit& unit, const Player& player) {
    return g_scriptManager.CheckUnitPlayer(unit.GetOwner(), player.id, player.byZone);
}

kaServerUnit* Require(kaServerUnit* unit, const ScriptLog::Where& where) {
    if (!unit)
        ScriptLog::Error(where);
    return unit;
}

} // namespace ScriptMatch
