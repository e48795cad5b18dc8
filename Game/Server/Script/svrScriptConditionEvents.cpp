/*
 * Conditions that hold only while the script manager is handling their own event. Constructors
 * declare parameters, LowLevelInit reads them by index and enables the event, and Execute compares
 * the manager's current event before it calls Test and then the sub-conditions. The tests take the
 * unit, target, name or client code from the manager, so their answer depends on the event it is
 * handling at that moment. Where a test needs a unit, a missing one makes it answer false.
 */
#include "Game/Server/Script/svrScriptConditionEvents.h"

#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

using Where = ScriptLog::Where;

constexpr Where kAttackedNoUnit{"Game\\Server\\svrScriptConditionAttacked", 48,
                                "svrScriptConditionAttacked::Execute"};
constexpr Where kKilledNoUnit{"Game\\Server\\svrScriptConditionUnitKilled", 34,
                              "svrScriptConditionUnitKilled::Execute"};
constexpr Where kAtFinishNoUnit{"Game\\Server\\svrScriptConditionAtFinish", 49,
                                "svrScriptConditionAtFinish::Execute"};
constexpr Where kWalkedNoUnit{"Game\\Server\\svrScriptConditionUnitWalked", 49,
                              "svrScriptConditionUnitWalked::Execute"};
constexpr Where kRecruitedNoUnit{"Game\\Server\\svrScriptConditionRecruited", 49,
                                 "svrScriptConditionRecruited::Execute"};
constexpr Where kChangedNoUnit{"Game\\Server\\svrScriptConditionUnitChanged", 49,
                               "svrScriptConditionUnitChanged::Execute"};
constexpr Where kAbilityNoUnit{"Game\\Server\\svrScriptConditionAbilityUsed", 74,
                               "svrScriptConditionAbilityUsed::Execute"};
constexpr Where kAbilityNoName{"Game\\Server\\svrScriptConditionAbilityUsed", 77,
                               "svrScriptConditionAbilityUsed::Execute"};
constexpr Where kEnterNoUnit{"Game\\Server\\svrScriptConditionEnterBuilding", 57,
                             "svrScriptConditionEnterBuilding::Execute"};
constexpr Where kEnterNoBuilding{"Game\\Server\\svrScriptConditionEnterBuilding", 74,
                                 "svrScriptConditionEnterBuilding::Execute"};
constexpr Where kLeaveNoUnit{"Game\\Server\\svrScriptConditionLeaveBuilding", 49,
                             "svrScriptConditionLeaveBuilding::Execute"};
constexpr Where kItemNoUnit{"Game\\Server\\svrScriptConditionItemUsed", 66,
                            "svrScriptConditionItemUsed::Execute"};
constexpr Where kItemNoName{"Game\\Server\\svrScriptConditionItemUsed", 69,
                            "svrScriptConditionItemUsed::Execute"};
constexpr Where kClientEventUnknown{"Game\\Server\\svrScriptConditionClientEvent", 108,
                                    "svrScriptConditionClientEvent::LowLevelInit"};
constexpr Where kScrollNoUnit{"Game\\Server\\svrScriptConditionScrollUsed", 40,
                              "svrScriptConditionScrollUsed::Execute"};
constexpr Where kSpawnedNoUnit{"Game\\Server\\svrScriptConditionUnitSpawned", 33,
                               "svrScriptConditionUnitSpawned::Execute"};

using ScriptMatch::kAnySide;
using ScriptMatch::kAnyUnit;

// The event words and their codes; each code also has a past-tense word, and the keypad digits are
// "cnp" and the digit.
constexpr std::pair<const char*, ClientEventCode> kClientEventWords[] = {
    {"camera_move", ClientEventCameraMove},
    {"camera_moved", ClientEventCameraMove},
    {"camera_rotate", ClientEventCameraRotate},
    {"camera_rotated", ClientEventCameraRotate},
    {"camera_zoom", ClientEventCameraZoom},
    {"camera_zoomed", ClientEventCameraZoom},
    {"unit_select", ClientEventUnitSelect},
    {"unit_selected", ClientEventUnitSelect},
    {"building_doubleclick", ClientEventBuildingDoubleClick},
    {"building_doubleclicked", ClientEventBuildingDoubleClick},
    {"hint_closed", ClientEventHintClosed},
    {"hint_closed_alt", ClientEventHintClosedAlt},
};
constexpr std::string_view kNumpadWord = "cnp";

// Takes a number or a word, which the caller has already turned to lower case, and answers
// ClientEventNone for anything else.
ClientEventCode ClientEventFromWord(const std::string& word) {
    int number = 0;
    // The whole text must be a number to be taken this way. One outside the range is refused at
    // once and not tried as a word, so ClientEventCameraMove and ClientEventHintClosedAlt must
    // stay the lowest and highest codes.
    if (boost::conversion::try_lexical_convert(word, number))
        return number >= ClientEventCameraMove && number <= ClientEventHintClosedAlt
                   ? static_cast<ClientEventCode>(number)
                   : ClientEventNone;
    for (const auto& [text, code] : kClientEventWords)
        if (word == text)
            return code;
    // "cnp7" has four characters and ends in a digit, giving ClientEventNumpad0 + 7; "cnp" and
    // "cnp12" fail on length. The ten keypad codes must therefore stay consecutive. The cast is
    // needed because isdigit is undefined for negative char values.
    if (word.size() == kNumpadWord.size() + 1 && word.starts_with(kNumpadWord) &&
        std::isdigit(static_cast<unsigned char>(word.back())))
        return static_cast<ClientEventCode>(ClientEventNumpad0 + (word.back() - '0'));
    return ClientEventNone;
}

} // namespace

// The gate and the missing unit.

svrScriptConditionEvent::svrScriptConditionEvent(svrScriptEvent event, const ScriptLog::Where& noLocalUnit)
    : event(event), noLocalUnit(noLocalUnit) {}

// A derived class that overrides LowLevelInit must reach this call, directly or through its base,
// as the ones here do.
void svrScriptConditionEvent::EnableEvent() const {
    g_scriptManager.EnableCondition(event);
}

bool svrScriptConditionEvent::Execute() {
    // The event is compared first because Test may write to the log or, for a killed unit, change
    // lastDead; neither should happen during another event.
    if (g_scriptManager.GetEventId() != event)
        return false;
    // Sub-conditions are asked only after Test passes, so whatever Test records stays recorded
    // even if they then answer false.
    return Test() && svrScriptCondition::Execute();
}

// The result may be null, so each test checks it before using the unit.
kaServerUnit* svrScriptConditionEvent::LocalUnit() const {
    return ScriptMatch::Require(g_scriptManager.GetLocalUnit(), noLocalUnit);
}

// The unit events.

svrScriptConditionUnitEvent::svrScriptConditionUnitEvent(svrScriptEvent event,
                                                         const ScriptLog::Where& noLocalUnit,
                                                         const char* typeParam, const char* sideParam)
    : svrScriptConditionEvent(event, noLocalUnit) {
    // These become values 1 and 2, after "not" at 0. Parameters of derived classes follow from 3,
    // because their constructor bodies run later.
    DeclareParam(typeParam, kAnyUnit);
    DeclareParam(sideParam, kAnySide);
}

bool svrScriptConditionUnitEvent::LowLevelInit(const svrScriptValues& values) {
    unitType = values[1];
    unitSide = g_scriptManager.StrToSide(values[2]);
    EnableEvent();
    return true;
}

bool svrScriptConditionUnitEvent::Test() {
    const kaServerUnit* unit = LocalUnit();
    return unit && ScriptMatch::UnitMatches(*unit, unitSide, unitType, IsNot());
}

svrScriptConditionAttacked::svrScriptConditionAttacked()
    : svrScriptConditionUnitEvent(ScriptEventUnitAttacked, kAttackedNoUnit) {}

svrScriptConditionUnitWalked::svrScriptConditionUnitWalked()
    : svrScriptConditionUnitEvent(ScriptEventUnitWalked, kWalkedNoUnit) {}

svrScriptConditionRecruited::svrScriptConditionRecruited()
    : svrScriptConditionUnitEvent(ScriptEventUnitRecruited, kRecruitedNoUnit) {}

// Only the parameter names are given anew; their positions stay 1 and 2, so the inherited
// LowLevelInit reads them unchanged.
svrScriptConditionUnitChanged::svrScriptConditionUnitChanged()
    : svrScriptConditionUnitEvent(ScriptEventUnitChanged, kChangedNoUnit, "new_type", "new_side") {}

svrScriptConditionLeaveBuilding::svrScriptConditionLeaveBuilding()
    : svrScriptConditionUnitEvent(ScriptEventLeaveBuilding, kLeaveNoUnit) {}

svrScriptConditionUnitSpawned::svrScriptConditionUnitSpawned()
    : svrScriptConditionUnitEvent(ScriptEventUnitSpawned, kSpawnedNoUnit) {}

svrScriptConditionUnitKilled::svrScriptConditionUnitKilled()
    : svrScriptConditionUnitEvent(ScriptEventUnitKilled, kKilledNoUnit) {}

// Tests a unit once for a run of events about it. With ids 7, 7, 9 the second 7 is turned away and
// 9 is tested; only the latest id is kept, so a later 7 would be tested again.
bool svrScriptConditionUnitKilled::Test() {
    const kaServerUnit* unit = LocalUnit();
    if (!unit || unit->GetId() == lastDead)
        return false;
    // Stored before the match, so a unit of the wrong type or side counts as seen too.
    lastDead = unit->GetId();
    return ScriptMatch::UnitMatches(*unit, unitSide, unitType, IsNot());
}

svrScriptConditionAtFinish::svrScriptConditionAtFinish()
    : svrScriptConditionUnitEvent(ScriptEventUnitFinished, kAtFinishNoUnit) {}

bool svrScriptConditionAtFinish::Test() {
    const kaServerUnit* unit = LocalUnit();
    return unit && ScriptMatch::SideMatches(*unit, unitSide) && ScriptMatch::IsOfTemplate(*unit, unitType);
}

svrScriptConditionScrollUsed::svrScriptConditionScrollUsed()
    : svrScriptConditionUnitEvent(ScriptEventScrollUsed, kScrollNoUnit) {
    DeclareParam("player_id", "#def");
}

bool svrScriptConditionScrollUsed::LowLevelInit(const svrScriptValues& values) {
    // The base part reads values 1 and 2 and enables the event, which leaves only the player at 3.
    svrScriptConditionUnitEvent::LowLevelInit(values);
    player = ScriptMatch::ReadPlayer(values[3]);
    return true;
}

bool svrScriptConditionScrollUsed::Test() {
    const kaServerUnit* unit = LocalUnit();
    // Comparing with IsNot() turns round the type check alone: with "not" set, a unit of another
    // type gives false != true and passes, while side and owner must still match.
    return unit && ScriptMatch::SideMatches(*unit, unitSide) && ScriptMatch::OwnerMatches(*unit, player) &&
           g_scriptManager.CheckUnitType(unit, unitType) != IsNot();
}

svrScriptConditionEnterBuilding::svrScriptConditionEnterBuilding()
    : svrScriptConditionUnitEvent(ScriptEventEnterBuilding, kEnterNoUnit) {
    DeclareParam("building_type", kAnyUnit);
    DeclareParam("building_side", kAnySide);
}

bool svrScriptConditionEnterBuilding::LowLevelInit(const svrScriptValues& values) {
    svrScriptConditionUnitEvent::LowLevelInit(values);
    // The building's parameters are declared after "not" and the unit's type and side, hence 3 and
    // 4.
    buildingType = values[3];
    buildingSide = g_scriptManager.StrToSide(values[4]);
    return true;
}

bool svrScriptConditionEnterBuilding::Test() {
    // The unit is tested first, so the building is asked for only when the unit matched.
    if (!svrScriptConditionUnitEvent::Test())
        return false;
    const kaServerUnit* building = ScriptMatch::Require(g_scriptManager.GetTargetUnit(), kEnterNoBuilding);
    return building && ScriptMatch::UnitMatches(*building, buildingSide, buildingType, IsNot());
}

// The named events.

svrScriptConditionNamedEvent::svrScriptConditionNamedEvent(svrScriptEvent event, const char* nameParam,
                                                           NameGetter eventName,
                                                           const ScriptLog::Where& noLocalUnit,
                                                           const ScriptLog::Where& emptyName)
    : svrScriptConditionEvent(event, noLocalUnit), eventName(eventName), emptyName(emptyName) {
    // The name takes value 1, so unit and side are 2 and 3 here, not 1 and 2 as in the unit
    // events.
    DeclareParam(nameParam, "");
    DeclareParam("by_unit", kAnyUnit);
    DeclareParam("by_side", kAnySide);
}

bool svrScriptConditionNamedEvent::LowLevelInit(const svrScriptValues& values) {
    name = values[1];
    byUnit = values[2];
    bySide = g_scriptManager.StrToSide(values[3]);
    EnableEvent();
    return true;
}

bool svrScriptConditionNamedEvent::Test() {
    const kaServerUnit* unit = LocalUnit();
    if (!unit)
        return false;
    // eventName points to a getter of the script manager chosen by the constructor, so abilities
    // and items share this test.
    const std::string& used = (g_scriptManager.*eventName)();
    if (used.empty())
        ScriptLog::Error(emptyName);
    // The names must be equal, case included; the unit and side are checked only then.
    return used == name && g_scriptManager.CheckUnitType(unit, byUnit) &&
           ScriptMatch::SideMatches(*unit, bySide);
}

svrScriptConditionAbilityUsed::svrScriptConditionAbilityUsed()
    : svrScriptConditionNamedEvent(ScriptEventAbilityUsed, "ability", &svrScriptManager::GetAbilityName,
                                   kAbilityNoUnit, kAbilityNoName) {}

svrScriptConditionItemUsed::svrScriptConditionItemUsed()
    : svrScriptConditionNamedEvent(ScriptEventItemUsed, "item", &svrScriptManager::GetItemName, kItemNoUnit,
                                   kItemNoName) {}

// The client's event.

svrScriptConditionClientEvent::svrScriptConditionClientEvent()
    : svrScriptConditionEvent(ScriptEventClientEvent) {
    DeclareParam("event", "");
}

bool svrScriptConditionClientEvent::LowLevelInit(const svrScriptValues& values) {
    std::string word = values[1];
    // The word table is in lower case, so "Camera_Move" becomes "camera_move" and is found. The
    // lambda takes unsigned char because tolower is undefined for negative char values other than
    // EOF.
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    code = ClientEventFromWord(word);
    // An unknown word is reported, not refused: the event is still enabled and the condition stays
    // in use with ClientEventNone as its code.
    if (code == ClientEventNone)
        ScriptLog::Error(kClientEventUnknown);
    EnableEvent();
    return true;
}

// Needs no unit, so the constructor passes no log place for a missing one.
bool svrScriptConditionClientEvent::Test() {
    return g_scriptManager.GetClientEventCode() == code;
}
