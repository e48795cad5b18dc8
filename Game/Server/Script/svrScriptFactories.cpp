// The keyword tables of the script factories. A keyword names one class; the tables grow as the
// condition and operator families are added.
#include "Game/Server/Script/svrScriptCondition.h"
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

template <typename Base, typename Derived>
Base* Make() {
    return new Derived();
}

struct OperatorType {
    std::string_view keyword;
    svrScriptOperator* (*make)();
};

struct ConditionType {
    std::string_view keyword;
    svrScriptCondition* (*make)();
};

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

// The condition families come with the conditions' own sources.
constexpr std::span<const ConditionType> kConditionTypes;

template <typename Type>
auto Create(std::span<const Type> table, const std::string& keyword) -> decltype(table[0].make()) {
    for (const Type& type : table)
        if (type.keyword == keyword)
            return type.make();
    return nullptr;
}

template <typename Object>
Object* InitializeOrDrop(Object* object, const Xml::Element& element) {
    if (object && !object->Initialize(element)) {
        delete object;
        return nullptr;
    }
    return object;
}

} // namespace

svrScriptCondition* svrScriptManager::CreateCondition(const std::string& keyword) const {
    return Create(kConditionTypes, keyword);
}

svrScriptOperator* svrScriptManager::CreateOperator(const std::string& keyword) const {
    return Create(std::span<const OperatorType>(kOperatorTypes), keyword);
}

svrScriptCondition* svrScriptManager::CreateConditionFromXml(const Xml::Element& element) const {
    if (!element.Has("type"))
        return nullptr;
    return InitializeOrDrop(CreateCondition(element.Attr<std::string>("type")), element);
}

svrScriptOperator* svrScriptManager::CreateOperatorFromXml(const Xml::Element& element) const {
    if (!element.Has("type"))
        return nullptr;
    return InitializeOrDrop(CreateOperator(element.Attr<std::string>("type")), element);
}
