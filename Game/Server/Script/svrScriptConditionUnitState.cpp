/*
 * Tests the units an event concerns: each condition reads its text parameters in LowLevelInit,
 * then Execute fetches the unit from g_scriptManager afresh and compares. No condition keeps a
 * unit between tests, so the answer depends on the units the manager holds at that moment. A
 * failed test returns false at once; a passed one ends in svrScriptCondition::Execute, which lets
 * the children decide. The parameters start at values[1], in the order of the DeclareParam calls,
 * so a change to one order must be made in the other.
 */
#include "Game/Server/Script/svrScriptConditionUnitState.h"

#include "Engine/Api/wkIMap.h"
#include "Game/Common/Util/kaFloatToInt.h"
#include "Game/Server/Abilities/svrUnitAbilityKind.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <cstdlib>
#include <utility>

namespace {

using Where = ScriptLog::Where;

constexpr Where kForUnitNoUnit{"Game\\Server\\svrScriptConditionForUnit", 43,
                               "svrScriptConditionForUnit::Execute"};
// The two side conditions share one Execute, so each hands its own place to the base class;
// otherwise a report could not tell which of them lacked its unit.
constexpr Where kLocalSideNoUnit{"Game\\Server\\svrScriptConditionLocalUnitSide", 35,
                                 "svrScriptConditionLocalUnitSide::Execute"};
constexpr Where kTargetSideNoUnit{"Game\\Server\\svrScriptConditionTargetUnitSide", 35,
                                  "svrScriptConditionTargetUnitSide::Execute"};
constexpr Where kStateUnknown{"Game\\Server\\svrScriptConditionUnitState", 67,
                              "svrScriptConditionUnitState::LowLevelInit"};
constexpr Where kStateNoUnit{"Game\\Server\\svrScriptConditionUnitState", 89,
                             "svrScriptConditionUnitState::Execute"};
constexpr Where kCommandUnknown{"Game\\Server\\svrScriptConditionUnitCurCommand", 68,
                                "svrScriptConditionUnitCurCommand::LowLevelInit"};
constexpr Where kCommandNoUnit{"Game\\Server\\svrScriptConditionUnitCurCommand", 77,
                               "svrScriptConditionUnitCurCommand::Execute"};
constexpr Where kItemNoUnit{"Game\\Server\\svrScriptConditionUnitHaveItem", 39,
                            "svrScriptConditionUnitHaveItem::Execute"};
constexpr Where kAreaNoUnit{"Game\\Server\\svrScriptConditionUnitInArea", 35,
                            "svrScriptConditionUnitInArea::Execute"};
constexpr Where kStatsNoUnit{"Game\\Server\\svrScriptConditionCheckUnitStats", 42,
                             "svrScriptConditionCheckUnitStats::CheckUnitStatsNumber"};

using ScriptMatch::kAnySide;
using ScriptMatch::kAnyUnit;
// The "which" words of GetUnitStat.
constexpr const char* kCurrent = "#cur";

// The state words, spelled as the scripts spell them, and the unit states they stand for.
constexpr std::pair<const char*, uint32_t> kStateWords[] = {
    {"idle", StateIdle},
    {"walking", StateWalking},
    {"running", StateRunning},
    {"attacking", StateAttacking},
    {"recrouting", StateRecruiting},
    {"listening", StateListening},
    {"praying", svrAbilityUnits::kStatePraying},
    {"idlepray", StatePrayingIdle},
    {"abilityperforming", svrAbilityUnits::kStatePerforming},
};

// Words are matched letter for letter, case included, so these spellings are part of the script
// format: respelling one here turns it into an unknown word for every script that uses it.
constexpr std::pair<const char*, UnitCommandType> kCommandWords[] = {
    {"walk", UnitCommandType::WalkTo},
    {"patrol", UnitCommandType::Patrol},
    {"stop", UnitCommandType::Stop},
    {"shoot", UnitCommandType::Shoot},
    {"enter", UnitCommandType::Enter},
    {"enterto", UnitCommandType::EnterTo},
    {"leave", UnitCommandType::Leave},
    {"recruit", UnitCommandType::Recruit},
    {"heal", UnitCommandType::Heal},
    {"touch", UnitCommandType::Touch},
    {"detox", UnitCommandType::Detox},
    {"diveneheal", UnitCommandType::DivineHeal},
    {"sabotage", UnitCommandType::Sabotage},
    {"pickpocket", UnitCommandType::Pickpocket},
    {"possesion", UnitCommandType::Possesion},
    {"affliction", UnitCommandType::Affliction},
    {"coercion", UnitCommandType::Coercion},
    {"heist", UnitCommandType::Heist},
    {"follow", UnitCommandType::Follow},
    {"walkattack", UnitCommandType::WalkAttack},
    {"mountturret", UnitCommandType::MountTurret},
    {"teleport", UnitCommandType::Teleport},
    {"land", UnitCommandType::Land},
};

// The code of the word, or 0 after the report.
template <typename Code, size_t N>
uint32_t CodeOfWord(const std::pair<const char*, Code> (&words)[N], const std::string& word,
                    const Where& unknown) {
    // The cast lets one search serve both tables, though one holds plain state numbers and the
    // other enum values.
    for (const auto& [text, code] : words)
        if (word == text)
            return static_cast<uint32_t>(code);
    // The callers store the 0 and still return true, so an unknown word does not stop the load.
    // The default "" stands in neither table and ends here too.
    ScriptLog::Error(unknown);
    return 0;
}

// Text that does not start with a number gives cell 0, because atof returns 0.0 for it. The result
// is 16 bits wide, like the cell coordinates it fills.
int16_t ReadCell(const std::string& text) {
    return kaFloatToInt<int16_t>(std::atof(text.c_str()));
}

} // namespace

// for_unit

svrScriptConditionForUnit::svrScriptConditionForUnit() {
    DeclareParam("unit_type", kAnyUnit);
    DeclareParam("unit_side", kAnySide);
}

bool svrScriptConditionForUnit::LowLevelInit(const svrScriptValues& values) {
    unitType = values[1];
    unitSide = g_scriptManager.StrToSide(values[2]);
    return true;
}

bool svrScriptConditionForUnit::Execute() {
    const kaServerUnit* unit = ScriptMatch::Require(g_scriptManager.GetLocalUnit(), kForUnitNoUnit);
    // Comparing with IsNot() inverts the name test alone. Without not, a unit of another template
    // gives false == false and is refused; with not, a unit of the template gives true == true and
    // is refused. A missing unit or a wrong side is refused in both cases.
    if (!unit || !ScriptMatch::SideMatches(*unit, unitSide) ||
        ScriptMatch::IsOfTemplate(*unit, unitType) == IsNot())
        return false;
    return svrScriptCondition::Execute();
}

// local_unit_side, target_unit_side

svrScriptConditionUnitSide::svrScriptConditionUnitSide(bool targetUnit, const ScriptLog::Where& noUnit)
    : targetUnit(targetUnit), noUnit(noUnit) {
    DeclareParam("unit_type", kAnyUnit);
    DeclareParam("unit_side", kAnySide);
    DeclareParam("player_id", "#def");
}

bool svrScriptConditionUnitSide::LowLevelInit(const svrScriptValues& values) {
    unitType = values[1];
    unitSide = g_scriptManager.StrToSide(values[2]);
    player = ScriptMatch::ReadPlayer(values[3]);
    return true;
}

bool svrScriptConditionUnitSide::Execute() {
    // One body serves both events' units: the flag set by the derived constructor picks the unit,
    // and the place stored beside it names the condition in the report.
    const kaServerUnit* unit = ScriptMatch::Require(
        targetUnit ? g_scriptManager.GetTargetUnit() : g_scriptManager.GetLocalUnit(), noUnit);
    // The type goes through the manager's CheckUnitType, not the IsOfTemplate that for_unit uses,
    // so the two conditions are not interchangeable. Side and owner come first and ignore the not
    // flag.
    if (!unit || !ScriptMatch::SideMatches(*unit, unitSide) || !ScriptMatch::OwnerMatches(*unit, player) ||
        g_scriptManager.CheckUnitType(unit, unitType) == IsNot())
        return false;
    return svrScriptCondition::Execute();
}

svrScriptConditionLocalUnitSide::svrScriptConditionLocalUnitSide()
    : svrScriptConditionUnitSide(false, kLocalSideNoUnit) {}

svrScriptConditionTargetUnitSide::svrScriptConditionTargetUnitSide()
    : svrScriptConditionUnitSide(true, kTargetSideNoUnit) {}

// unit_state

svrScriptConditionUnitState::svrScriptConditionUnitState() {
    DeclareParam("unit_state", "");
}

bool svrScriptConditionUnitState::LowLevelInit(const svrScriptValues& values) {
    state = CodeOfWord(kStateWords, values[1], kStateUnknown);
    return true;
}

bool svrScriptConditionUnitState::Execute() {
    const kaServerUnit* unit = ScriptMatch::Require(g_scriptManager.GetLocalUnit(), kStateNoUnit);
    // The state must equal the one code exactly. With "walking" and the not flag, an idle unit
    // gives false == true, which is false, so the test passes on to the children; a walking unit
    // gives true == true and is refused.
    if (!unit || (unit->GetState() == state) == IsNot())
        return false;
    return svrScriptCondition::Execute();
}

// cur_command

svrScriptConditionUnitCurCommand::svrScriptConditionUnitCurCommand() {
    DeclareParam("cur_command", "");
}

bool svrScriptConditionUnitCurCommand::LowLevelInit(const svrScriptValues& values) {
    command = CodeOfWord(kCommandWords, values[1], kCommandUnknown);
    return true;
}

bool svrScriptConditionUnitCurCommand::Execute() {
    const kaServerUnit* unit = ScriptMatch::Require(g_scriptManager.GetLocalUnit(), kCommandNoUnit);
    // Both sides are compared as uint32_t because the field holds the plain number from
    // CodeOfWord, where 0 also stands for an unknown word.
    if (!unit || (static_cast<uint32_t>(unit->GetCurrentCommandType()) == command) == IsNot())
        return false;
    return svrScriptCondition::Execute();
}

// have_item

svrScriptConditionUnitHaveItem::svrScriptConditionUnitHaveItem() {
    DeclareParam("item_name", "");
    DeclareParam("unit_num", "0");
}

bool svrScriptConditionUnitHaveItem::LowLevelInit(const svrScriptValues& values) {
    itemName = values[1];
    // Text that is no number reads as 0 and so picks the local unit; 1, 2 or -1 all pick the
    // target.
    unitNum = std::atoi(values[2].c_str());
    return true;
}

bool svrScriptConditionUnitHaveItem::Execute() {
    const kaServerUnit* unit = ScriptMatch::Require(
        unitNum != 0 ? g_scriptManager.GetTargetUnit() : g_scriptManager.GetLocalUnit(), kItemNoUnit);
    // The not flag asks for a unit without the item, but there must still be a unit: a missing one
    // is false either way.
    if (!unit || unit->HasItem(itemName) == IsNot())
        return false;
    return svrScriptCondition::Execute();
}

// unit_inarea

svrScriptConditionUnitInArea::svrScriptConditionUnitInArea() {
    DeclareParam("area", "");
    DeclareParam("sx", "0");
    DeclareParam("sz", "0");
    DeclareParam("ex", "0");
    DeclareParam("ez", "0");
}

bool svrScriptConditionUnitInArea::LowLevelInit(const svrScriptValues& values) {
    area = values[1];
    // The script's z is the map cell's y: sx and sz make the first corner, ex and ez the second.
    // The corners are not sorted, so each start must not exceed its end, or no cell lies inside.
    start = {ReadCell(values[2]), ReadCell(values[3])};
    end = {ReadCell(values[4]), ReadCell(values[5])};
    return true;
}

bool svrScriptConditionUnitInArea::Execute() {
    const kaServerUnit* unit = ScriptMatch::Require(g_scriptManager.GetLocalUnit(), kAreaNoUnit);
    if (!unit)
        return false;
    // One cell stands for the unit, whatever the size of its footprint.
    const UnitCell cell = unit->GetCell();
    // The name is looked up at each test, not at load. A hit writes over start and end themselves,
    // so the rectangle read from the parameters is gone from then on.
    if (!area.empty())
        if (const wkIMap* map = g_scriptManager.GetServer()->GetMap())
            if (const int32_t index = map->FindArea(area); index != -1)
                map->GetAreaRect(index, start, end);
    // With sx 10 and ex 12, the columns 10, 11 and 12 are inside and 13 is not. Left at their
    // defaults, the four numbers cover just the cell 0, 0.
    const bool inside = start.x <= cell.x && cell.x <= end.x && start.y <= cell.y && cell.y <= end.y;
    if (inside == IsNot())
        return false;
    return svrScriptCondition::Execute();
}

// check_unit_stats

svrScriptConditionCheckUnitStats::svrScriptConditionCheckUnitStats() {
    DeclareParam("param", "");
    DeclareParam("optype", "==");
    DeclareParam("value", "0");
}

bool svrScriptConditionCheckUnitStats::LowLevelInit(const svrScriptValues& values) {
    param = values[1];
    optype = g_scriptManager.StrToComp(values[2]);
    valueText = values[3];
    // For "#max" atof gives 0, a mere placeholder until the stat is read at the test; the text is
    // kept because that read needs it.
    value = static_cast<float>(std::atof(valueText.c_str()));
    return true;
}

bool svrScriptConditionCheckUnitStats::CheckUnitStatsNumber() {
    const kaServerUnit* unit = ScriptMatch::Require(g_scriptManager.GetLocalUnit(), kStatsNoUnit);
    if (!unit)
        return false;
    // Preset because an unknown stat leaves the variable as it was.
    float current = 0.0f;
    g_scriptManager.GetUnitStat(unit, param, kCurrent, current);
    // "#max" (or "#cur") in the value reads the same stat once more; a number keeps the reference.
    float reference = value;
    // With value "50" the reference stays 50, so a current stat of 50 passes "==". With "#max" and
    // a maximum of 80 it becomes 80, and only a unit at 80 passes.
    g_scriptManager.GetUnitStat(unit, param, valueText, reference);
    return ScriptMatch::Compare(current, optype, reference);
}

bool svrScriptConditionCheckUnitStats::Execute() {
    // The children are tested only once the comparison holds.
    return CheckUnitStatsNumber() && svrScriptCondition::Execute();
}
