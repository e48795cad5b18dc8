// The keyword tables of the script factories. A keyword names one class; the tables grow as the
// condition and operator families are added.
#include "Game/Server/Script/svrScriptCondition.h"
#include "Game/Server/Script/svrScriptConditionEvents.h"
#include "Game/Server/Script/svrScriptConditionEvery.h"
#include "Game/Server/Script/svrScriptConditionGame.h"
#include "Game/Server/Script/svrScriptConditionProximity.h"
#include "Game/Server/Script/svrScriptConditionUnitState.h"
#include "Game/Server/Script/svrScriptConditionVariables.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Script/svrScriptOperatorCall.h"
#include "Game/Server/Script/svrScriptOperatorFlow.h"
#include "Game/Server/Script/svrScriptOperatorOrders.h"
#include "Game/Server/Script/svrScriptOperatorPlayers.h"
#include "Game/Server/Script/svrScriptOperatorPresentation.h"
#include "Game/Server/Script/svrScriptOperatorSpawn.h"
#include "Game/Server/Script/svrScriptOperatorTriggerEnable.h"
#include "Game/Server/Script/svrScriptOperatorUnitState.h"
#include "Stockpile/Xml.h"

#include <span>
#include <string_view>

namespace {

// Gives each concrete class a creator of one common signature, a function returning Base*, so that
// unlike classes can stand in the same table. Derived must convert to Base and be constructible
// without arguments, because whatever the script says about the object arrives later through
// Initialize. The caller owns the result.
template <typename Base, typename Derived>
Base* Make() {
    return new Derived();
}

// One row of the operator table. The keyword is only a view, which is sound here because the rows
// point at string literals that live as long as the program. The creator is a plain function
// pointer, so the whole table is a compile-time constant and needs no start-up code that could run
// too late for another global.
struct OperatorType {
    std::string_view keyword;
    svrScriptOperator* (*make)();
};

// The counterpart for conditions, kept as a separate type because its creator returns another base
// class. That difference in return type is what lets Create serve both tables.
struct ConditionType {
    std::string_view keyword;
    svrScriptCondition* (*make)();
};

// The rows are searched from the top and the first match wins, so a keyword entered twice would
// never reach its second row; otherwise their order has no effect. Class names don't always follow
// the keyword: "stat" makes svrScriptOperatorUnitParam and "zone_spawn" makes
// svrScriptOperatorSpawnZones, so look up a script word here and not by class name.
constexpr OperatorType kOperatorTypes[] = {
    {"call", Make<svrScriptOperator, svrScriptOperatorCall>},
    {"trigger_enable", Make<svrScriptOperator, svrScriptOperatorTriggerEnable>},
    {"beep", Make<svrScriptOperator, svrScriptOperatorBeep>},
    {"stat", Make<svrScriptOperator, svrScriptOperatorUnitParam>},
    {"attack", Make<svrScriptOperator, svrScriptOperatorAttack>},
    {"for_every_unit", Make<svrScriptOperator, svrScriptOperatorForEveryUnit>},
    {"set_var", Make<svrScriptOperator, svrScriptOperatorSetVar>},
    {"change_var", Make<svrScriptOperator, svrScriptOperatorChangeVar>},
    {"kill_unit", Make<svrScriptOperator, svrScriptOperatorKillUnit>},
    {"unit_move", Make<svrScriptOperator, svrScriptOperatorUnitMove>},
    {"unit_moveto", Make<svrScriptOperator, svrScriptOperatorUnitMoveTo>},
    {"play_sound", Make<svrScriptOperator, svrScriptOperatorPlaySound>},
    {"create_unit", Make<svrScriptOperator, svrScriptOperatorCreateUnit>},
    {"zone_spawn", Make<svrScriptOperator, svrScriptOperatorSpawnZones>},
    {"spawn_units", Make<svrScriptOperator, svrScriptOperatorSpawnUnits>},
    {"zone_change_side", Make<svrScriptOperator, svrScriptOperatorChangeSide>},
    {"hint", Make<svrScriptOperator, svrScriptOperatorHint>},
    {"set_objective", Make<svrScriptOperator, svrScriptOperatorSetObjective>},
    {"highlight", Make<svrScriptOperator, svrScriptOperatorHighlight>},
    {"game_over", Make<svrScriptOperator, svrScriptOperatorGameOver>},
    {"change_unit", Make<svrScriptOperator, svrScriptOperatorChangeUnit>},
    {"change_unit_stats", Make<svrScriptOperator, svrScriptOperatorChangeUnitStats>},
    {"change_player_stats", Make<svrScriptOperator, svrScriptOperatorChangePlayerStats>},
    {"add_item", Make<svrScriptOperator, svrScriptOperatorAddItem>},
    {"remove_item", Make<svrScriptOperator, svrScriptOperatorRemoveItem>},
    {"add_influence", Make<svrScriptOperator, svrScriptOperatorAddInfluence>},
    {"change_widowzone", Make<svrScriptOperator, svrScriptOperatorChangeWidowZone>},
    {"change_specstatus", Make<svrScriptOperator, svrScriptOperatorChangeSpecStatus>},
    {"ping_map", Make<svrScriptOperator, svrScriptOperatorPingMap>},
    {"add_objective", Make<svrScriptOperator, svrScriptOperatorAddObjective>},
    {"rpg_camera", Make<svrScriptOperator, svrScriptOperatorCameraRPGMode>},
    {"set_camera_position", Make<svrScriptOperator, svrScriptOperatorSetCameraPosition>},
    {"request_client_events", Make<svrScriptOperator, svrScriptOperatorRequestClientEvents>},
    {"help", Make<svrScriptOperator, svrScriptOperatorHelp>},
    {"unit_set_var", Make<svrScriptOperator, svrScriptOperatorUnitSetVar>},
    {"unit_change_var", Make<svrScriptOperator, svrScriptOperatorUnitChangeVar>},
    {"set_timer", Make<svrScriptOperator, svrScriptOperatorSetTimer>},
    {"use_ability", Make<svrScriptOperator, svrScriptOperatorUseAbility>},
    {"enter", Make<svrScriptOperator, svrScriptOperatorEnter>},
    {"select_unit", Make<svrScriptOperator, svrScriptOperatorSelectUnit>},
    {"set_rally_point", Make<svrScriptOperator, svrScriptOperatorSetRallyPoint>},
    {"stop_unit", Make<svrScriptOperator, svrScriptOperatorStopUnit>},
    {"set_abilities_autostart", Make<svrScriptOperator, svrScriptOperatorSetAbilitiesAutostart>},
    {"recalc_scores", Make<svrScriptOperator, svrScriptOperatorRecalcScores>},
};

// Fixes the base class, so that a row of the condition table has to name only the concrete one.
template <typename Derived>
svrScriptCondition* MakeCondition() {
    return Make<svrScriptCondition, Derived>();
}

// Searched only for conditions, so a word here can't collide with the same word among the
// operators. "check_var" and "unit_check_var" are separate keywords with separate classes, and
// since whole words are compared, neither can be taken for the other.
constexpr ConditionType kConditionTypes[] = {
    {"attacked", MakeCondition<svrScriptConditionAttacked>},
    {"recruited", MakeCondition<svrScriptConditionRecruited>},
    {"killed", MakeCondition<svrScriptConditionUnitKilled>},
    {"spawned", MakeCondition<svrScriptConditionUnitSpawned>},
    {"have_item", MakeCondition<svrScriptConditionUnitHaveItem>},
    {"every", MakeCondition<svrScriptConditionEvery>},
    {"at_finish", MakeCondition<svrScriptConditionAtFinish>},
    {"check_var", MakeCondition<svrScriptConditionCheckVar>},
    {"see_unit_first_time", MakeCondition<svrScriptConditionSeeUnitFirstTime>},
    {"see_unit", MakeCondition<svrScriptConditionSeeUnit>},
    {"for_unit", MakeCondition<svrScriptConditionForUnit>},
    {"unit_state", MakeCondition<svrScriptConditionUnitState>},
    {"chance", MakeCondition<svrScriptConditionChance>},
    {"unit_walked", MakeCondition<svrScriptConditionUnitWalked>},
    {"unit_inarea", MakeCondition<svrScriptConditionUnitInArea>},
    {"target_unit_side", MakeCondition<svrScriptConditionTargetUnitSide>},
    {"local_unit_side", MakeCondition<svrScriptConditionLocalUnitSide>},
    {"side_unit_count", MakeCondition<svrScriptConditionSideUnitCount>},
    {"unit_at_building", MakeCondition<svrScriptConditionUnitAtBuilding>},
    {"unit_at_unit", MakeCondition<svrScriptConditionUnitAtUnit>},
    {"enter_building", MakeCondition<svrScriptConditionEnterBuilding>},
    {"leave_building", MakeCondition<svrScriptConditionLeaveBuilding>},
    {"unit_changed", MakeCondition<svrScriptConditionUnitChanged>},
    {"ability_used", MakeCondition<svrScriptConditionAbilityUsed>},
    {"item_used", MakeCondition<svrScriptConditionItemUsed>},
    {"check_unit_stats", MakeCondition<svrScriptConditionCheckUnitStats>},
    {"check_player_stats", MakeCondition<svrScriptConditionCheckPlayerStats>},
    {"client_event", MakeCondition<svrScriptConditionClientEvent>},
    {"scroll_used", MakeCondition<svrScriptConditionScrollUsed>},
    {"unit_check_var", MakeCondition<svrScriptConditionUnitCheckVar>},
    {"cur_command", MakeCondition<svrScriptConditionUnitCurCommand>},
    {"player_type", MakeCondition<svrScriptConditionPlayerType>},
    {"player_exists", MakeCondition<svrScriptConditionPlayerExists>},
    {"check_server_stats", MakeCondition<svrScriptConditionCheckServerStats>},
};

// Walks the table and makes a new object from the first row whose keyword equals the whole text,
// case included. "stat" passes three rows and is made by the fourth operator row, while "Stat" or
// an empty text matches nothing. The return type is taken from the row's creator without calling
// it, so one body yields condition or operator pointers as the table demands.
template <typename Type>
auto Create(std::span<const Type> table, const std::string& keyword) -> decltype(table[0].make()) {
    for (const Type& type : table)
        if (type.keyword == keyword)
            return type.make();
    // An unknown keyword is not reported here; the null is the only sign of it, so callers must
    // test for it.
    return nullptr;
}

// Takes over the object and hands it back only when it has read its element. A null from an
// unknown keyword passes straight through, which lets the XML factories chain creation and
// initialization without a test between them.
template <typename Object>
Object* InitializeOrDrop(Object* object, const Xml::Element& element) {
    if (object && !object->Initialize(element)) {
        // The half-initialized object has no other owner at this point. It is deleted through its
        // base pointer, which relies on the base class having a virtual destructor.
        delete object;
        return nullptr;
    }
    return object;
}

} // namespace

// The span is built explicitly because the compiler can't deduce the row type from a bare array
// passed to a span parameter. The object comes back uninitialized and belongs to the caller.
svrScriptCondition* svrScriptManager::CreateCondition(const std::string& keyword) const {
    return Create(std::span<const ConditionType>(kConditionTypes), keyword);
}

svrScriptOperator* svrScriptManager::CreateOperator(const std::string& keyword) const {
    return Create(std::span<const OperatorType>(kOperatorTypes), keyword);
}

// A missing "type" and an unknown one both end as null, so the caller can't tell them apart. The
// whole element goes on to Initialize, so the new condition reads its own settings from the same
// place as its keyword.
svrScriptCondition* svrScriptManager::CreateConditionFromXml(const Xml::Element& element) const {
    if (!element.Has("type"))
        return nullptr;
    return InitializeOrDrop(CreateCondition(element.Attr<std::string>("type")), element);
}

// Follows the same path as CreateConditionFromXml, through the operator table. A non-null result
// has already been initialized and is owned by the caller.
svrScriptOperator* svrScriptManager::CreateOperatorFromXml(const Xml::Element& element) const {
    if (!element.Has("type"))
        return nullptr;
    return InitializeOrDrop(CreateOperator(element.Attr<std::string>("type")), element);
}
