/*
 * Turns script operators into orders for the units of the current event. A constructor declares
 * the operator's parameters with their defaults, LowLevelInit reads the values back by the same
 * positions, and Execute fetches the units from g_scriptManager afresh at each run, so no unit
 * pointer is kept between runs. Movement, stop, enter and attack orders are built as command
 * objects and handed to Order, while abilities and the autostart setting are changed directly on
 * the unit. The result of Execute steers the action: true lets it go on, false stops it, and a
 * missing unit does not mean the same result in every operator.
 */
#include "Game/Server/Script/svrScriptOperatorOrders.h"

#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/wkCommonUnitAbility.h"
#include "Game/Server/Abilities/svrUnitBaseAbility.h"
#include "Game/Server/Commands/svrUnitEnterCommand.h"
#include "Game/Server/Commands/svrUnitShootCommand.h"
#include "Game/Server/Commands/svrUnitStopCommand.h"
#include "Game/Server/Commands/svrUnitWalkAttackCommand.h"
#include "Game/Server/Commands/svrUnitWalkToCommand.h"
#include "Game/Server/Core/svrRandom.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Script/svrScriptLog.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Script/svrScriptOperatorValues.h"
#include "Game/Server/Units/kaServerUnit.h"

using namespace ScriptOperator;

namespace {

// These records tell ScriptLog::Error which check failed. Operators that need two units have a
// record for each, so a missing local unit and a missing target can be told apart in the log.
constexpr ScriptLog::Where kEnterNoLocal{"Game\\Server\\svrScriptOperatorEnter", 24,
                                         "svrScriptOperatorEnter::Execute"};
constexpr ScriptLog::Where kEnterNoTarget{"Game\\Server\\svrScriptOperatorEnter", 25,
                                          "svrScriptOperatorEnter::Execute"};
constexpr ScriptLog::Where kStopNoUnit{"Game\\Server\\svrScriptOperatorStopUnit", 33,
                                       "svrScriptOperatorStopUnit::Execute"};
constexpr ScriptLog::Where kMoveNoLocal{"Game\\Server\\SvrScriptOperatorUnitMove", 32,
                                        "svrScriptOperatorUnitMove::Execute"};
constexpr ScriptLog::Where kMoveNoTarget{"Game\\Server\\SvrScriptOperatorUnitMove", 34,
                                         "svrScriptOperatorUnitMove::Execute"};
constexpr ScriptLog::Where kMoveToNoLocal{"Game\\Server\\svrScriptOperatorUnitMoveTo", 36,
                                          "svrScriptOperatorUnitMoveTo::Execute"};
constexpr ScriptLog::Where kMoveToEmptyArea{"Game\\Server\\svrScriptOperatorUnitMoveTo", 59,
                                            "svrScriptOperatorUnitMoveTo::Execute"};
constexpr ScriptLog::Where kAbilityNoUnit{"Game\\Server\\svrScriptOperatorUseAbility", 44,
                                          "svrScriptOperatorUseAbility::Execute"};
constexpr ScriptLog::Where kAutostartNoUnit{"Game\\Server\\svrScriptOperatorSetAbilitiesAutostart", 30,
                                            "svrScriptOperatorSetAbilitiesAutostart::Execute"};

// The "which" values that name a role of the event.
constexpr int32_t kWhichLocal = 1;
// The two "which" operators test against different constants, so an unlisted value falls to
// different sides: 3 means the target unit for "stop_unit" but the local unit for
// "set_abilities_autostart".
constexpr int32_t kWhichTarget = 2;
// "use_ability" coordinates and ids that give no target.
constexpr int32_t kNone = -1;

// The static and neutral test comes first and overrides the rest, so a manned turret that is
// static or neutral is still refused.
bool CanAttack(const kaServerUnit& unit) {
    if (unit.IsStatic() || unit.GetSide() == SideNeutral)
        return false;
    // A unit that can move needs no crew, even if it is a turret. An immobile turret with one unit
    // inside passes, and the same turret with none inside fails.
    return unit.CanMove() || (unit.IsTurret() && unit.GetInsideCount() > 0);
}

} // namespace

// A missing unit or one that cannot attack is an expected outcome here: it ends the action through
// false and writes no error, unlike the other orders, which report a missing unit.
bool svrScriptOperatorAttack::Execute() {
    kaServerUnit* unit = g_scriptManager.GetLocalUnit();
    kaServerUnit* target = g_scriptManager.GetTargetUnit();
    if (!unit || !target || !CanAttack(*unit))
        return false;
    // The order of the two calls matters: the stop is given with true and the shot follows it with
    // false. Swapping them would put the stop after the attack.
    Order(*unit, true, std::make_unique<svrUnitStopCommand>(*unit));
    // The target goes in by id, not by pointer, because the command takes effect later than this
    // call.
    Order(*unit, false, std::make_unique<svrUnitShootCommand>(*unit, target->GetId(), true));
    return true;
}

bool svrScriptOperatorEnter::Execute() {
    kaServerUnit* unit = g_scriptManager.GetLocalUnit();
    kaServerUnit* target = g_scriptManager.GetTargetUnit();
    // The two checks are separate so that an event lacking both units gives two reports. The
    // shared return then lets the action go on, since true is returned even though no order was
    // given.
    if (!unit)
        ScriptLog::Error(kEnterNoLocal);
    if (!target)
        ScriptLog::Error(kEnterNoTarget);
    if (!unit || !target)
        return true;
    Order(*unit, true,
          std::make_unique<svrUnitEnterCommand>(*unit, target->GetId(), svrUnitEnterCommand::kNoTemplate,
                                                0.0f, 0.0f));
    return true;
}

svrScriptOperatorStopUnit::svrScriptOperatorStopUnit() {
    DeclareParam("which", "1");
}

// Indexes into values follow the order of the DeclareParam calls in the constructor, here and in
// the other operators. Inserting or moving a parameter means renumbering the reads in
// LowLevelInit.
bool svrScriptOperatorStopUnit::LowLevelInit(const svrScriptValues& values) {
    which = Integer(values[0]);
    return true;
}

bool svrScriptOperatorStopUnit::Execute() {
    kaServerUnit* unit =
        which == kWhichLocal ? g_scriptManager.GetLocalUnit() : g_scriptManager.GetTargetUnit();
    if (!unit) {
        ScriptLog::Error(kStopNoUnit);
        return true;
    }
    Order(*unit, true, std::make_unique<svrUnitStopCommand>(*unit));
    return true;
}

svrScriptOperatorUnitMove::svrScriptOperatorUnitMove() {
    DeclareParam("run", "0");
}

bool svrScriptOperatorUnitMove::LowLevelInit(const svrScriptValues& values) {
    run = Flag(values[0]);
    return true;
}

bool svrScriptOperatorUnitMove::Execute() {
    kaServerUnit* unit = g_scriptManager.GetLocalUnit();
    kaServerUnit* target = g_scriptManager.GetTargetUnit();
    if (!unit)
        ScriptLog::Error(kMoveNoLocal);
    if (!target)
        ScriptLog::Error(kMoveNoTarget);
    if (!unit || !target)
        return true;
    // The cell is read when the order is given, so the unit does not follow the target. If the
    // target stands at (10, 4) now and moves on to (12, 4), the walk still leads to (10, 4).
    Order(*unit, true, std::make_unique<svrUnitWalkToCommand>(*unit, target->GetCell(), run));
    return true;
}

svrScriptOperatorUnitMoveTo::svrScriptOperatorUnitMoveTo() {
    DeclareParam("run", "0");
    DeclareParam("x", "0");
    DeclareParam("z", "0");
    DeclareParam("with_attack", "0");
    DeclareParam("area", "");
}

bool svrScriptOperatorUnitMoveTo::LowLevelInit(const svrScriptValues& values) {
    run = Flag(values[0]);
    // The script's "z" becomes the second coordinate of the cell, which the area code below calls
    // y. Both values are narrowed to 16 bits, so they must lie between -32768 and 32767.
    cell = {static_cast<int16_t>(Integer(values[1])), static_cast<int16_t>(Integer(values[2]))};
    withAttack = Flag(values[3]);
    areaName = values[4];
    return true;
}

// Called at each run, but the cleared name makes later calls return at once. areaSet is raised
// before the lookup, so a name that the map does not know, or a missing map, does not fall back to
// the x and z parameters: the corners stay as constructed and the corner test in Execute judges
// them.
void svrScriptOperatorUnitMoveTo::ResolveArea() {
    if (areaName.empty())
        return;
    areaSet = true;
    if (wkIMap* map = Server().GetMap()) {
        const int32_t area = map->FindArea(areaName);
        if (area != -1)
            map->GetAreaRect(area, areaStart, areaEnd);
    }
    areaName.clear();
}

bool svrScriptOperatorUnitMoveTo::Execute() {
    kaServerUnit* unit = g_scriptManager.GetLocalUnit();
    if (!unit) {
        ScriptLog::Error(kMoveToNoLocal);
        return true;
    }
    // The fixed cell is the default goal; once an area name has been given, the random cell below
    // replaces it and x and z have no effect.
    UnitCell goal = cell;
    ResolveArea();
    if (areaSet) {
        // Both sides must be at least one cell long, otherwise the remainders below would divide
        // by zero or by a negative width. Unlike a missing unit, this ends the action.
        if (areaStart.x >= areaEnd.x || areaStart.y >= areaEnd.y) {
            ScriptLog::Error(kMoveToEmptyArea);
            return false;
        }
        // The end corner is exclusive. With x from 10 to 14 the width is 4, so a draw of 11 gives
        // dx 3 and x 13, and 14 is never reached. x and y use separate draws, x first.
        const int32_t dx = svrRandom::Next() % (areaEnd.x - areaStart.x);
        const int32_t dy = svrRandom::Next() % (areaEnd.y - areaStart.y);
        goal = {static_cast<int16_t>(areaStart.x + dx), static_cast<int16_t>(areaStart.y + dy)};
    }
    std::unique_ptr<svrUnitBaseCommand> command;
    if (withAttack) {
        command = std::make_unique<svrUnitWalkAttackCommand>(*unit, goal, run);
    } else {
        // This takes effect at once, before the scheduled walk begins. The attacking branch does
        // not turn it back on, so a unit sent on a plain walk earlier keeps the setting during a
        // later "with_attack" move.
        unit->SetAutonomous(false);
        command = std::make_unique<svrUnitWalkToCommand>(*unit, goal, run);
    }
    Order(*unit, true, std::move(command));
    return true;
}

svrScriptOperatorUseAbility::svrScriptOperatorUseAbility() {
    DeclareParam("ability_name", "");
    DeclareParam("use_unit", "0");
    DeclareParam("target_unit", "-1");
    DeclareParam("target_x", "-1");
    DeclareParam("target_z", "-1");
}

bool svrScriptOperatorUseAbility::LowLevelInit(const svrScriptValues& values) {
    abilityName = values[0];
    useTargetUnit = Flag(values[1]);
    targetUnitId = Integer(values[2]);
    targetX = static_cast<int16_t>(Integer(values[3]));
    targetZ = static_cast<int16_t>(Integer(values[4]));
    return true;
}

bool svrScriptOperatorUseAbility::Execute() {
    kaServerUnit* unit = useTargetUnit ? g_scriptManager.GetTargetUnit() : g_scriptManager.GetLocalUnit();
    if (!unit) {
        ScriptLog::Error(kAbilityNoUnit);
        return true;
    }
    // An ability that the unit lacks, or one in any state but Ready, is skipped without a report
    // and the action continues.
    svrUnitBaseAbility* ability = unit->GetAbility(abilityName);
    if (!ability || ability->state != static_cast<uint32_t>(AbilityState::Ready))
        return true;
    // An id that matches no unit leaves the ability's target unit as it was, and the ability is
    // still started.
    if (targetUnitId != kNone)
        if (kaServerUnit* target = Server().GetUnit(targetUnitId))
            ability->SetTargetUnit(target);
    // A point needs both coordinates: 12 with -1 sets none. A unit and a point can both be given,
    // as the two checks are independent.
    if (targetX != kNone && targetZ != kNone)
        ability->SetTargetPoint({targetX, targetZ});
    // Targets and owner must be in place before Start, which runs the ability inside this call.
    ability->SetOwner(unit);
    ability->Start();
    return true;
}

svrScriptOperatorSetAbilitiesAutostart::svrScriptOperatorSetAbilitiesAutostart() {
    DeclareParam("which", "1");
    DeclareParam("enable", "1");
}

bool svrScriptOperatorSetAbilitiesAutostart::LowLevelInit(const svrScriptValues& values) {
    which = Integer(values[0]);
    enable = PositiveFlag(values[1]);
    return true;
}

bool svrScriptOperatorSetAbilitiesAutostart::Execute() {
    kaServerUnit* unit =
        which == kWhichTarget ? g_scriptManager.GetTargetUnit() : g_scriptManager.GetLocalUnit();
    // Without a unit the action ends here, whereas "stop_unit" reports the same lack and goes on.
    if (!unit) {
        ScriptLog::Error(kAutostartNoUnit);
        return false;
    }
    unit->ChangeAutoAbilities(enable);
    return true;
}
