/*
 * Answers script questions about players, server limits, unit numbers and chance from the state of
 * the game at the moment of the test. The LowLevelInit methods store the parameters, and the
 * Execute methods look up the player, owner or units anew, so no pointer is kept from one test to
 * the next. The children run through svrScriptCondition::Execute only once the condition's own
 * test holds. The values arrive in the order of the DeclareParam calls, from index 1, so the two
 * must change together.
 */
#include "Game/Server/Script/svrScriptConditionGame.h"

#include "Engine/Api/wkIMap.h"
#include "Game/Common/Util/kaFloatToInt.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Stockpile/Log.h"

#include <boost/algorithm/string/predicate.hpp>

#include <cstdlib>
#include <utility>

namespace {

constexpr ScriptLog::Where kPlayerTypeNoUnit{"Game\\Server\\svrScriptConditionPlayerType", 36,
                                             "svrScriptConditionPlayerType::Execute"};

using ScriptMatch::kAnySide;
using ScriptMatch::kAnyUnit;
constexpr const char* kAnyPlayerWord = "AnyPlayer";
constexpr const char* kMaximum = "#max";

// A kind that the words name but no player has.
constexpr uint32_t kComputerPlayer = 4;

constexpr std::pair<const char*, uint32_t> kPlayerTypeWords[] = {
    {"network", static_cast<uint32_t>(PlayerType::Network)},
    {"ai", static_cast<uint32_t>(PlayerType::Spawner)},
    {"dummy", static_cast<uint32_t>(PlayerType::Scripted)},
    {"cp", kComputerPlayer},
};

// The player values that "check_player_stats" reads, as f32.
constexpr std::pair<const char*, float (*)(const svrPlayer&)> kPlayerValues[] = {
    {"food", [](const svrPlayer& p) { return p.GetFood(); }},
    {"cap", [](const svrPlayer& p) { return static_cast<float>(p.GetCap()); }},
    {"maxcap", [](const svrPlayer& p) { return static_cast<float>(p.GetMaxCap()); }},
    {"money", [](const svrPlayer& p) { return p.GetMoney(); }},
    {"spirit", [](const svrPlayer& p) { return p.GetSpirit(); }},
    {"score", [](const svrPlayer& p) { return static_cast<float>(p.GetScore()); }},
    {"scoreabs", [](const svrPlayer& p) { return static_cast<float>(p.GetScoreAbs()); }},
};
// These words need more than a read from the table: "cap" is in it too but may change the
// reference, while "spawned" and "side" are answered before the table is searched.
constexpr const char* kCapParam = "cap";
constexpr const char* kSpawnedParam = "spawned";
constexpr const char* kSideParam = "side";

// The server questions of "check_server_stats".
constexpr std::pair<const char*, bool (*)(const svrServer&)> kServerStats[] = {
    {"heroes", [](const svrServer& s) { return s.GetHeroes(); }},
    {"time_limit", [](const svrServer& s) { return s.IsTimeLimitReached(); }},
    {"points_limit", [](const svrServer& s) { return s.IsPointsLimitReached(); }},
};

// Null without a server as well as for a missing player, so callers need a single test.
svrPlayer* FindPlayer(const ScriptMatch::Player& player) {
    const svrServer* server = g_scriptManager.GetServer();
    return server ? server->GetPlayer(player.id, player.byZone) : nullptr;
}

} // namespace

// player_exists

svrScriptConditionPlayerExists::svrScriptConditionPlayerExists() {
    DeclareParam("player_id", "");
}

bool svrScriptConditionPlayerExists::LowLevelInit(const svrScriptValues& values) {
    player = ScriptMatch::ReadPlayer(values[1]);
    return true;
}

bool svrScriptConditionPlayerExists::Execute() {
    SC_LOG(srv, Debug) << "Checking for player " << static_cast<int>(player.id) << " existence"
                       << (player.byZone ? " by zone" : "") << "\n";
    const bool exists = FindPlayer(player) != nullptr;
    if (!exists) {
        SC_LOG(srv, Debug) << "Player doesn't exist\n";
    }
    // Equal values mean the unwanted answer: the player exists under the not flag, or is missing
    // without it.
    if (exists == IsNot())
        return false;
    return svrScriptCondition::Execute();
}

// player_type

svrScriptConditionPlayerType::svrScriptConditionPlayerType() {
    DeclareParam("player_type", "");
}

bool svrScriptConditionPlayerType::LowLevelInit(const svrScriptValues& values) {
    // Stays when no word of the table matches, so an unknown or empty word tests for plain players
    // rather than failing.
    kind = static_cast<uint32_t>(PlayerType::Plain);
    for (const auto& [word, code] : kPlayerTypeWords)
        if (boost::algorithm::iequals(values[1], word))
            kind = code;
    return true;
}

bool svrScriptConditionPlayerType::Execute() {
    const kaServerUnit* unit = ScriptMatch::Require(g_scriptManager.GetLocalUnit(), kPlayerTypeNoUnit);
    if (!unit)
        return false;
    const svrPlayer* owner = g_scriptManager.GetServer()->FindPlayer(unit->GetOwner());
    // An unknown owner fails before the not flag counts. Otherwise equal values fail: for "ai"
    // under not, a Spawner owner gives true == true, so the condition is false.
    if (!owner || (owner->GetPlayerType() == kind) == IsNot())
        return false;
    return svrScriptCondition::Execute();
}

// check_player_stats

svrScriptConditionCheckPlayerStats::svrScriptConditionCheckPlayerStats() {
    DeclareParam("player_id", "");
    DeclareParam("param", "");
    DeclareParam("optype", "==");
    DeclareParam("value", "0");
}

bool svrScriptConditionCheckPlayerStats::LowLevelInit(const svrScriptValues& values) {
    player = ScriptMatch::ReadPlayer(values[1]);
    param = values[2];
    optype = g_scriptManager.StrToComp(values[3]);
    valueText = values[4];
    return true;
}

// The value starts at 0 and stays there for a missing player or an unknown param, and the
// comparison still runs: "money" with "<" and 10 holds for a player that is not in the game.
bool svrScriptConditionCheckPlayerStats::CheckPlayerStatsNumber() const {
    // Text that is no number reads as 0. That is harmless for a side word, which takes its own
    // path below, and for "#max" with "cap", where the capacity replaces it.
    float reference = static_cast<float>(std::atof(valueText.c_str()));
    float stat = 0.0f;
    const svrPlayer* found = FindPlayer(player);
    // Sides are compared as codes, so the word goes through StrToSide. A missing player matches no
    // side.
    if (param == kSideParam)
        return found && g_scriptManager.StrToSide(valueText) == found->GetSide();
    if (param == kSpawnedParam) {
        // Existence as a number, so that "spawned" with "==" and 0 asks for the player to be
        // absent.
        stat = found ? 1.0f : 0.0f;
    } else if (found) {
        for (const auto& [name, read] : kPlayerValues)
            if (param == name)
                stat = read(*found);
        // Must follow the lookup, since the capacity belongs to the player found: with 20 of 20 in
        // use "==" holds, with 18 of 20 "<" does. Only "cap" knows "#max".
        if (param == kCapParam && valueText == kMaximum)
            reference = static_cast<float>(found->GetMaxCap());
    }
    return ScriptMatch::Compare(stat, optype, reference);
}

bool svrScriptConditionCheckPlayerStats::Execute() {
    return CheckPlayerStatsNumber() && svrScriptCondition::Execute();
}

// check_server_stats

svrScriptConditionCheckServerStats::svrScriptConditionCheckServerStats() {
    DeclareParam("stat_type", "");
}

bool svrScriptConditionCheckServerStats::LowLevelInit(const svrScriptValues& values) {
    statType = values[1];
    return true;
}

bool svrScriptConditionCheckServerStats::Execute() {
    const svrServer* server = g_scriptManager.GetServer();
    // A matching word decides at once, whatever its answer; an unknown word matches nothing and
    // ends in false.
    for (const auto& [word, ask] : kServerStats)
        if (boost::algorithm::iequals(statType, word))
            return server && ask(*server) && svrScriptCondition::Execute();
    return false;
}

// side_unit_count

svrScriptConditionSideUnitCount::svrScriptConditionSideUnitCount() {
    DeclareParam("unit_type", kAnyUnit);
    DeclareParam("unit_side", kAnySide);
    DeclareParam("optype", "==");
    DeclareParam("unit_count", "0");
    DeclareParam("player_id", "");
    DeclareParam("area", "");
}

bool svrScriptConditionSideUnitCount::LowLevelInit(const svrScriptValues& values) {
    unitType = values[1];
    unitSide = g_scriptManager.StrToSide(values[2]);
    optype = g_scriptManager.StrToComp(values[3]);
    // Unsigned like the result of Count, since Compare takes both operands as one type.
    unitCount = static_cast<uint32_t>(std::atoi(values[4].c_str()));
    // ReadPlayer would turn an empty text into player 0, so the empty default is caught here and
    // means any player, as "AnyPlayer" does.
    if (values[5].empty() || values[5] == kAnyPlayerWord)
        player = {};
    else
        player = ScriptMatch::ReadPlayer(values[5]);
    area = values[6];
    return true;
}

bool svrScriptConditionSideUnitCount::InArea(const kaServerUnit& unit) {
    if (!area.empty())
        if (const wkIMap* map = g_scriptManager.GetServer()->GetMap())
            if (const int32_t index = map->FindArea(area);
                index >= 0 && map->GetAreaRect(index, areaStart, areaEnd))
                areaResolved = true;
    if (!areaResolved)
        return true;
    const UnitCell cell = unit.GetCell();
    // The end is exclusive on both axes: an area from (10, 10) to (12, 12) covers four cells, and
    // a unit at (12, 11) is outside.
    return areaStart.x <= cell.x && cell.x < areaEnd.x && areaStart.y <= cell.y && cell.y < areaEnd.y;
}

uint32_t svrScriptConditionSideUnitCount::Count() {
    uint32_t count = 0;
    // InArea stands last because it looks the area up by name on each call; this way it runs only
    // for units that pass the side, owner and type tests.
    for (const auto& [id, unit] : g_scriptManager.GetServer()->GetUnits())
        if (ScriptMatch::SideMatches(*unit, unitSide) && ScriptMatch::OwnerMatches(*unit, player) &&
            g_scriptManager.CheckUnitType(unit, unitType) && InArea(*unit))
            ++count;
    return count;
}

bool svrScriptConditionSideUnitCount::Execute() {
    // Count uses the server without a test, so this must come first. Without a server even a
    // comparison with 0 units is false.
    if (!g_scriptManager.GetServer())
        return false;
    return ScriptMatch::Compare(Count(), optype, unitCount) && svrScriptCondition::Execute();
}

// chance

svrScriptConditionChance::svrScriptConditionChance() {
    DeclareParam("percent", "0");
    if (const svrServer* server = g_scriptManager.GetServer()) {
        // The seed is the game time in milliseconds, 12.5 s giving 12500. Without a server the
        // generator keeps its state.
        const int64_t milliseconds = kaFloatToInt<int64_t>(server->GetGameTimer().GetTotal() * 1000.0);
        svrRandom::Seed(static_cast<uint32_t>(milliseconds));
    }
}

bool svrScriptConditionChance::LowLevelInit(const svrScriptValues& values) {
    percent = std::atoi(values[1].c_str());
    return true;
}

bool svrScriptConditionChance::Execute() {
    // Each test takes one number from the shared generator, even when it then fails, and so shifts
    // what later callers draw. A draw equal to the percent passes, so percent 0 still passes on a
    // draw of 0.
    const int32_t draw = svrRandom::Next();
    if (draw > percent)
        return false;
    return svrScriptCondition::Execute();
}
