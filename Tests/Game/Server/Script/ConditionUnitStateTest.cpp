/*
 * Checks the conditions that look at the event's own units: type, side, activity, command, items,
 * position and stats. A test loads its probes, then raises an event for each unit or after each
 * change to one, so a probe's expected number is the count of events at which it held. An event
 * without the needed unit fires nothing, even for an inverted probe, and several tests count the
 * error reports that it leaves.
 */
#include "Tests/Game/Server/Script/ConditionFixture.h"

#include "Game/Common/Catalogues/kaItemTemplateManager.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Commands/svrUnitWalkAttackCommand.h"
#include "Game/Server/Commands/svrUnitWalkToCommand.h"

namespace Tests {
namespace {

using UnitStateConditions = ConditionTest;

// Here not inverts the type but not the side. A condition that names no type matches nothing, so
// Default gives 0, while EveryGoodUnit takes the good soldier and the nurse but not the evil
// soldier. The group name AnyHumanoid matches none of the three.
TEST_P(UnitStateConditions, ForUnitNamesATemplateOnASide) {
    const Probes probes = {
        {"Default", R"(<condition type="for_unit"/>)", 0},
        {"EveryGoodUnit", R"(<condition type="for_unit" not="1" unit_side="good"/>)", 2},
        {"Soldier", R"(<condition type="for_unit" unit_type="Soldier"/>)", 2},
        {"EvilSoldier", R"(<condition type="for_unit" unit_type="Soldier" unit_side="evil"/>)", 1},
        {"Humanoid", R"(<condition type="for_unit" unit_type="AnyHumanoid"/>)", 0},
    };
    StartWith(probes, true);
    for (kaServerUnit* unit : {&Place("Soldier", *good, {40, 60}), &Place("Nurse", *good, {41, 60}),
                               &Place("Soldier", *evil, {42, 60})})
        AnyEvent(Id(*unit));
    AnyEvent();
    ExpectFired(probes);
    EXPECT_EQ(Reports(Report("svrScriptConditionForUnit", 43)), probes.size());
}

// Unlike in for_unit, a missing type accepts the unit, and AnyHumanoid does cover the soldier, so
// its inversion gives 0. A player_id such as z3 is compared with the native zone of the unit's
// player, which is why evil is given zone 3 before the event.
TEST_P(UnitStateConditions, UnitSideTestsSideOwnerAndTheInvertedType) {
    const Probes probes = {
        {"LocalGood", R"(<condition type="local_unit_side" unit_side="good"/>)", 1},
        {"LocalPlayer2", R"(<condition type="local_unit_side" player_id="2"/>)", 0},
        {"LocalNotHumanoid", R"(<condition type="local_unit_side" not="1" unit_type="AnyHumanoid"/>)", 0},
        {"TargetZone3", R"(<condition type="target_unit_side" player_id="z3" unit_type="Thug"/>)", 1},
        {"TargetZone1", R"(<condition type="target_unit_side" player_id="Z1"/>)", 0},
        {"TargetEvilNotNurse", R"(<condition type="target_unit_side" not="1" unit_type="Nurse"
                                      unit_side="evil"/>)",
         1},
    };
    StartWith(probes, true);
    evil->SetNativeZone(3);
    AnyEvent(Id(Place("Soldier", *good, {40, 60})), Id(Place("Thug", *evil, {42, 60})));
    // A tick has no target unit.
    AnyEvent();
    ExpectFired(probes);
    // Three probes look at the target and three at the local unit; the event without units makes
    // each of them report once.
    EXPECT_EQ(Reports(Report("svrScriptConditionTargetUnitSide", 35)), 3u);
    EXPECT_EQ(Reports(Report("svrScriptConditionLocalUnitSide", 35)), 3u);
}

// An unknown word is reported once at load and read as idle, so Working fires at the two idle
// steps and not at state 10. The word for state 8 is spelled "recrouting"; a word the condition
// does not know would give 2 here. NotRunning holds at the five steps other than state 3.
TEST_P(UnitStateConditions, UnitStateNamesTheActivityAndAnUnknownWordMeansIdle) {
    const Probes probes = {
        {"Idle", R"(<condition type="unit_state" unit_state="idle"/>)", 2},
        {"Recruiting", R"(<condition type="unit_state" unit_state="recrouting"/>)", 1},
        {"Praying", R"(<condition type="unit_state" unit_state="praying"/>)", 1},
        {"NotRunning", R"(<condition type="unit_state" not="1" unit_state="running"/>)", 5},
        {"Working", R"(<condition type="unit_state" unit_state="working"/>)", 2},
    };
    StartWith(probes, true);
    EXPECT_EQ(Reports(Report("svrScriptConditionUnitState", 67, "LowLevelInit")), 1u);
    kaServerUnit& soldier = Place("Soldier", *good, {40, 60});
    // Idle, recruiting, praying, working (which has no word), running, idle.
    for (const uint32_t state : {0u, 8u, 15u, 10u, 3u, 0u}) {
        soldier.SetState(state);
        AnyEvent(Id(soldier));
    }
    ExpectFired(probes);
}

// The three events see no command, a walk and a walk-attack. The word walk does not cover the
// walk-attack, so Walk fires once and NotWalk twice. An unknown word stands for no command and
// matches the first event only.
TEST_P(UnitStateConditions, CurCommandNamesTheRunningCommand) {
    const Probes probes = {
        {"Walk", R"(<condition type="cur_command" cur_command="walk"/>)", 1},
        {"WalkAttack", R"(<condition type="cur_command" cur_command="walkattack"/>)", 1},
        {"NotWalk", R"(<condition type="cur_command" not="1" cur_command="walk"/>)", 2},
        {"UnknownIsNone", R"(<condition type="cur_command" cur_command="dance"/>)", 1},
    };
    StartWith(probes, true);
    EXPECT_EQ(Reports(Report("svrScriptConditionUnitCurCommand", 68, "LowLevelInit")), 1u);
    kaServerUnit& soldier = Place("Soldier", *good, {40, 60});
    AnyEvent(Id(soldier));
    soldier.QueueCommand(std::make_unique<svrUnitWalkToCommand>(soldier, UnitCell{60, 60}, false));
    ASSERT_EQ(soldier.GetCurrentCommandType(), UnitCommandType::WalkTo);
    AnyEvent(Id(soldier));
    // Clearing first lets the next command become the current one at once instead of waiting
    // behind the walk, as the assert below checks.
    soldier.ClearCommands();
    soldier.QueueCommand(std::make_unique<svrUnitWalkAttackCommand>(soldier, UnitCell{60, 60}, false));
    ASSERT_EQ(soldier.GetCurrentCommandType(), UnitCommandType::WalkAttack);
    AnyEvent(Id(soldier));
    ExpectFired(probes);
}

// The local unit is examined unless unit_num is 1, which selects the target. Only the soldier gets
// a medkit, so TargetWithout fires for the nurse.
TEST_P(UnitStateConditions, HaveItemLooksAtTheLocalOrTheTargetUnit) {
    const Probes probes = {
        {"LocalMedkit", R"(<condition type="have_item" item_name="Medkit"/>)", 1},
        {"TargetMedkit", R"(<condition type="have_item" item_name="Medkit" unit_num="1"/>)", 0},
        {"TargetWithout", R"(<condition type="have_item" not="1" item_name="Medkit" unit_num="1"/>)", 1},
        {"LocalBandages", R"(<condition type="have_item" item_name="Bandages"/>)", 0},
    };
    StartWith(probes, true);
    kaServerUnit& soldier = Place("Soldier", *good, {40, 60});
    std::unique_ptr<kaBaseItem> medkit =
        std::make_unique<kaBaseItem>(*Server().GetItemTemplates()->FindByName("Medkit"));
    ASSERT_GE(soldier.AddItem(medkit, nullptr, -1), 0);
    AnyEvent(Id(soldier), Id(Place("Nurse", *good, {42, 60})));
    // With both units missing even the inverted probe stays false, and each probe reports once.
    AnyEvent(-1, -1);
    ExpectFired(probes);
    EXPECT_EQ(Reports(Report("svrScriptConditionUnitHaveItem", 39)), probes.size());
}

// Cell 20 lies within an end of 20.9 and cell 21 does not. An unknown area name leaves the
// coordinates in force, so UnknownArea acts as the square and takes just the unit at (20, 20).
TEST_P(UnitStateConditions, UnitInAreaIncludesBothEndsOfItsRectangle) {
    const Probes probes = {
        {"Square", R"(<condition type="unit_inarea" sx="10" sz="10" ex="20.9" ez="20"/>)", 1},
        {"OutsideSquare", R"(<condition type="unit_inarea" not="1" sx="10" sz="10" ex="20" ez="20"/>)", 3},
        {"GoodStart", R"(<condition type="unit_inarea" area="GoodStart"/>)", 2},
        {"UnknownArea", R"(<condition type="unit_inarea" area="Nowhere" sx="10" sz="10" ex="20" ez="20"/>)",
         1},
    };
    StartWith(probes, true);
    // GoodStart spans the cells (16, 56) to (44, 72).
    for (const UnitCell cell : {UnitCell{20, 20}, UnitCell{21, 20}, UnitCell{16, 56}, UnitCell{44, 72}})
        AnyEvent(Id(Place("Soldier", *good, cell)));
    ExpectFired(probes);
}

// The three events see full health, health 40 and no unit. An unknown stat reads as 0. For
// attspeed #max is 0, so "greater than #max" holds at both events that have a unit.
TEST_P(UnitStateConditions, CheckUnitStatsComparesAStatWithANumberOrItsMaximum) {
    const Probes probes = {
        {"Damaged", R"(<condition type="check_unit_stats" param="hp" optype="&lt;" value="#max"/>)", 1},
        {"Below50", R"(<condition type="check_unit_stats" param="hp" optype="less" value="50"/>)", 1},
        {"Full", R"(<condition type="check_unit_stats" param="hp" value="#max"/>)", 1},
        {"UnknownIsZero", R"(<condition type="check_unit_stats" param="luck" value="0"/>)", 2},
        {"AttackTimeAgainstZero", R"(<condition type="check_unit_stats" param="attspeed" optype="&gt;"
                                         value="#max"/>)",
         2},
        {"NotIgnored", R"(<condition type="check_unit_stats" not="1" param="hp" value="#max"/>)", 1},
    };
    StartWith(probes, true);
    kaServerUnit& soldier = Place("Soldier", *good, {40, 60});
    // For hp, #max is the template's hit points, so Full needs exactly this value.
    soldier.SetHealth(soldier.GetTemplate()->hitPoints);
    AnyEvent(Id(soldier));
    soldier.SetHealth(40);
    AnyEvent(Id(soldier));
    AnyEvent();
    ExpectFired(probes);
    EXPECT_EQ(Reports(Report("svrScriptConditionCheckUnitStats", 42, "CheckUnitStatsNumber")), probes.size());
}

SC_CONDITION_FORMS(UnitStateConditions);

} // namespace
} // namespace Tests
