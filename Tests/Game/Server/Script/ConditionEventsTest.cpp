/*
 * Raises unit, building, item, scroll and client events by hand through g_scriptManager and
 * compares how often each probe trigger fired with the count written beside its condition. A test
 * loads its probes with StartWith, then creates units for the two players and passes their ids to
 * the On... calls. The units must come after StartWith, which replaces the server and sets good
 * and evil. An id of -1 stands for no unit or building. Some tests also count error records in the
 * log, and the last one leaves raising the events to the game's ticks.
 */
#include "Tests/Game/Server/Script/ConditionFixture.h"

#include "Game/Server/Commands/svrUnitWalkToCommand.h"

namespace Tests {
namespace {

using EventConditions = ConditionTest;

// One good soldier goes once through each event, so a count of 1 shows two things: the condition
// held in its own event, and it stayed false in the others. The Evil probes can fail on the side
// alone and the Nurse probes on the type alone.
TEST_P(EventConditions, AUnitEventHoldsForItsOwnEventAloneAndJudgesTheLocalUnit) {
    const char* keywords[] = {"attacked", "unit_walked", "recruited", "leave_building", "spawned"};
    Probes probes;
    for (const std::string keyword : keywords) {
        probes.push_back(
            {keyword, "<condition type=\"" + keyword + "\" unit_type=\"Soldier\" unit_side=\"good\"/>", 1});
        probes.push_back({keyword + "Evil", "<condition type=\"" + keyword + "\" unit_side=\"evil\"/>", 0});
        probes.push_back({keyword + "Nurse", "<condition type=\"" + keyword + "\" unit_type=\"Nurse\"/>", 0});
    }
    // This condition calls its values new_type and new_side, so it cannot share the loop above. A
    // side may be given as a number: "1" has to match the good soldier.
    probes.push_back(
        {"unit_changed", R"(<condition type="unit_changed" new_type="Soldier" new_side="1"/>)", 1});
    probes.push_back({"unit_changedEvil", R"(<condition type="unit_changed" new_side="evil"/>)", 0});
    StartWith(probes);
    // No call below raises "spawned". Its count of 1 comes from the creation of this soldier, so
    // the probes must be loaded before the unit is placed.
    const int32_t soldier = Id(Place("Soldier", *good, {40, 60}));
    // The target unit is the first argument and the local unit the second; type and side are
    // judged on the second.
    g_scriptManager.OnUnitAttacked(-1, soldier);
    g_scriptManager.OnUnitWalked(soldier);
    g_scriptManager.OnUnitRecruited(-1, soldier);
    g_scriptManager.OnLeaveBuilding(soldier, -1);
    g_scriptManager.OnUnitChanged(soldier);
    ExpectFired(probes);
}

// Of the four victims NotSoldier takes the nurse and the car, which makes 2. The thug is no
// soldier either, but the side test is not inverted and still wants a good unit. NotVehicle
// accepts both sides and so counts the soldier, the nurse and the thug.
TEST_P(EventConditions, NotInvertsTheTypeTestButNeverTheSide) {
    const Probes probes = {
        {"NotSoldier", R"(<condition type="attacked" not="1" unit_type="Soldier" unit_side="good"/>)", 2},
        {"Humanoid", R"(<condition type="attacked" unit_type="AnyHumanoid"/>)", 3},
        {"Vehicle", R"(<condition type="attacked" unit_type="AnyVehicle"/>)", 1},
        {"NotVehicle", R"(<condition type="attacked" not="1" unit_type="AnyVehicle" unit_side="AnySide"/>)",
         3},
    };
    StartWith(probes);
    // The braced list is built before the loop body first runs, so all four units exist when the
    // first attack is raised.
    for (const int32_t victim : {Id(Place("Soldier", *good, {40, 60})), Id(Place("Nurse", *good, {41, 60})),
                                 Id(Place("Thug", *evil, {42, 60})), Id(Place("WatchCar", *good, {50, 60}))})
        g_scriptManager.OnUnitAttacked(-1, victim);
    ExpectFired(probes);
}

// A condition compares the dead unit with the one it saw last, so a repeated death counts once.
// For the order thug, thug, soldier, thug, soldier, soldier, "Any" fires at the first, third,
// fourth and fifth death. "Evil" fires at the first and the fourth; if a failed match were not
// remembered, the fourth would look like a repeat and the count would be 1.
TEST_P(EventConditions, OneDeathFiresKilledOnceEvenWhenItsMatchFailed) {
    const Probes probes = {
        {"Any", R"(<condition type="killed"/>)", 4},
        {"Evil", R"(<condition type="killed" unit_side="evil"/>)", 2},
    };
    StartWith(probes);
    const int32_t soldier = Id(Place("Soldier", *good, {40, 60}));
    const int32_t thug = Id(Place("Thug", *evil, {42, 60}));
    // "Evil" remembers the soldier's death although it fails there, so the thug's next death fires it.
    for (const int32_t dead : {thug, thug, soldier, thug, soldier, soldier})
        g_scriptManager.OnUnitKilled(dead, -1, false);
    ExpectFired(probes);
}

// Two soldiers and a nurse finish. Without a template name, or with a group such as AnyHumanoid,
// the condition stays false. The "not" flag has no effect here: inverted, NotIgnored would fire
// once, for the nurse, instead of twice for the soldiers.
TEST_P(EventConditions, AtFinishNamesATemplateAndNothingElse) {
    const Probes probes = {
        {"Default", R"(<condition type="at_finish"/>)", 0},
        {"Humanoid", R"(<condition type="at_finish" unit_type="AnyHumanoid"/>)", 0},
        {"Soldier", R"(<condition type="at_finish" unit_type="Soldier"/>)", 2},
        {"GoodSoldier", R"(<condition type="at_finish" unit_type="Soldier" unit_side="good"/>)", 1},
        {"NotIgnored", R"(<condition type="at_finish" not="1" unit_type="Soldier"/>)", 2},
    };
    StartWith(probes);
    for (const int32_t unit : {Id(Place("Soldier", *good, {40, 60})), Id(Place("Soldier", *evil, {42, 60})),
                               Id(Place("Nurse", *good, {44, 60}))})
        g_scriptManager.OnUnitFinished(unit);
    ExpectFired(probes);
}

// The user is a good soldier, so HealByNurse fails on the unit and HealByEvil on the side although
// the ability matches. "heal" and "medkit" differ from the probes' names in case alone and must
// not raise the counts of "Heal" and "Medkit" to 2.
TEST_P(EventConditions, AbilityAndItemNamesCompareExactlyWithTheirUser) {
    const Probes probes = {
        {"Heal", R"(<condition type="ability_used" ability="Heal"/>)", 1},
        {"HealByNurse", R"(<condition type="ability_used" ability="Heal" by_unit="Nurse" by_side="good"/>)",
         0},
        {"HealByEvil", R"(<condition type="ability_used" ability="Heal" by_side="evil"/>)", 0},
        {"Unnamed", R"(<condition type="ability_used"/>)", 1},
        {"Medkit", R"(<condition type="item_used" item="Medkit" by_unit="AnyHumanoid"/>)", 1},
        {"MedkitByVehicle", R"(<condition type="item_used" item="Medkit" by_unit="AnyVehicle"/>)", 0},
    };
    StartWith(probes);
    const int32_t soldier = Id(Place("Soldier", *good, {40, 60}));
    for (const char* ability : {"Heal", "heal", ""})
        g_scriptManager.OnAbilityUsed(soldier, ability);
    for (const char* item : {"Medkit", "medkit"})
        g_scriptManager.OnItemUsed(soldier, item);
    ExpectFired(probes);
    // Each of the four "ability_used" probes reports the unnamed ability once.
    EXPECT_EQ(Reports(Report("svrScriptConditionAbilityUsed", 77)), 4u);
    EXPECT_EQ(Reports(Report("svrScriptConditionItemUsed", 69)), 0u);
}

// With "not" both type tests are inverted and both must then hold. NotNurseNotBakery fires because
// a soldier is no nurse and a house no bakery. NotBoth leaves both types at their defaults, which
// accept the soldier, so its inverted unit test fails.
TEST_P(EventConditions, EnterBuildingJudgesTheUnitThenTheBuilding) {
    const Probes probes = {
        {"Any", R"(<condition type="enter_building"/>)", 1},
        {"House", R"(<condition type="enter_building" unit_type="Soldier" building_type="House"/>)", 1},
        {"Bakery", R"(<condition type="enter_building" building_type="Bakery"/>)", 0},
        {"EvilHouse", R"(<condition type="enter_building" building_side="evil"/>)", 0},
        {"Static", R"(<condition type="enter_building" building_type="AnyBuilding"/>)", 1},
        {"NotBoth", R"(<condition type="enter_building" not="1"/>)", 0},
        {"NotNurseNotBakery", R"(<condition type="enter_building" not="1" unit_type="Nurse"
                                   building_type="Bakery"/>)",
         1},
    };
    StartWith(probes);
    const int32_t soldier = Id(Place("Soldier", *good, {40, 60}));
    const int32_t house = Id(Building("House", *good, "counting_house"));
    g_scriptManager.OnEnterBuilding(soldier, house);
    // Leaving must not count as entering: the probes that hold expect 1 from the first call alone.
    g_scriptManager.OnLeaveBuilding(soldier, house);
    g_scriptManager.OnEnterBuilding(soldier, -1);
    ExpectFired(probes);
    // The entry without a building is reported by the probes that get past the unit test. NotBoth
    // stops at the unit, which leaves 6 of the 7.
    EXPECT_EQ(Reports(Report("svrScriptConditionEnterBuilding", 74)), 6u);
}

// Six different codes are sent once each, so a probe that fires once has settled on exactly one of
// them. 18 is not among them, yet TooHigh expects a firing: a value out of range does not keep its
// own number, nor does it disable the condition.
TEST_P(EventConditions, AClientEventWordNamesItsCodeInAnyCaseOrAsANumber) {
    const Probes probes = {
        {"HintClosed", R"(<condition type="client_event" event="HINT_CLOSED"/>)", 1},
        {"Seven", R"(<condition type="client_event" event="7"/>)", 1},
        {"Keypad3", R"(<condition type="client_event" event="cnp3"/>)", 1},
        {"CameraMoved", R"(<condition type="client_event" event="camera_moved"/>)", 1},
        {"One", R"(<condition type="client_event" event="1"/>)", 1},
        {"Alt", R"(<condition type="client_event" event="Hint_Closed_Alt"/>)", 1},
        {"TooHigh", R"(<condition type="client_event" event="18"/>)", 1},
        {"Unknown", R"(<condition type="client_event" event="cnp10"/>)", 1},
    };
    StartWith(probes);
    // Counted before the first event, so these reports come from loading the script, where the
    // words are turned into codes.
    EXPECT_EQ(Reports(Report("svrScriptConditionClientEvent", 108, "LowLevelInit")), 2u);
    for (const uint8_t code : {16, 7, 9, 1, 17, 0})
        g_scriptManager.OnClientEvent(code, -1);
    ExpectFired(probes);
}

// Player1 picks the owner by id and Zone2 by start position. EvilNotSoldier fires for the thug
// alone, because "not" inverts the type and leaves the side as written.
TEST_P(EventConditions, ScrollUsedTestsSideOwnerAndType) {
    const Probes probes = {
        {"AnyOwner", R"(<condition type="scroll_used"/>)", 2},
        {"Player1", R"(<condition type="scroll_used" player_id="1"/>)", 1},
        {"Zone2", R"(<condition type="scroll_used" player_id="Z2"/>)", 1},
        {"NoZone5", R"(<condition type="scroll_used" player_id="z5"/>)", 0},
        {"EvilNotSoldier", R"(<condition type="scroll_used" not="1" unit_type="Soldier" unit_side="evil"/>)",
         1},
    };
    StartWith(probes);
    // The zone is set after the script was loaded, so a "Z" number has to be looked up when the
    // condition is tested, not when it is read.
    evil->SetNativeZone(2);
    g_scriptManager.OnScrollUsed(Id(Place("Soldier", *good, {40, 60})));
    g_scriptManager.OnScrollUsed(Id(Place("Thug", *evil, {42, 60})));
    ExpectFired(probes);
}

// Each event is raised without a unit. The condition must write its own error record and be false,
// not treat the missing unit as a match for its default type and side.
TEST_P(EventConditions, AMissingUnitIsReportedAndTheConditionIsFalse) {
    struct Case {
        const char* keyword;
        std::string report;
        // A plain function pointer is enough because the lambdas capture nothing; they reach the
        // script manager through its global.
        void (*dispatch)();
    };
    const Case cases[] = {
        {"attacked", Report("svrScriptConditionAttacked", 48),
         [] { g_scriptManager.OnUnitAttacked(-1, -1); }},
        {"killed", Report("svrScriptConditionUnitKilled", 34),
         [] { g_scriptManager.OnUnitKilled(-1, -1, false); }},
        {"at_finish", Report("svrScriptConditionAtFinish", 49), [] { g_scriptManager.OnUnitFinished(-1); }},
        {"unit_walked", Report("svrScriptConditionUnitWalked", 49), [] { g_scriptManager.OnUnitWalked(-1); }},
        {"recruited", Report("svrScriptConditionRecruited", 49),
         [] { g_scriptManager.OnUnitRecruited(-1, -1); }},
        {"unit_changed", Report("svrScriptConditionUnitChanged", 49),
         [] { g_scriptManager.OnUnitChanged(-1); }},
        {"ability_used", Report("svrScriptConditionAbilityUsed", 74),
         [] { g_scriptManager.OnAbilityUsed(-1, "Heal"); }},
        {"enter_building", Report("svrScriptConditionEnterBuilding", 57),
         [] { g_scriptManager.OnEnterBuilding(-1, -1); }},
        {"leave_building", Report("svrScriptConditionLeaveBuilding", 49),
         [] { g_scriptManager.OnLeaveBuilding(-1, -1); }},
        {"item_used", Report("svrScriptConditionItemUsed", 66),
         [] { g_scriptManager.OnItemUsed(-1, "Medkit"); }},
        {"scroll_used", Report("svrScriptConditionScrollUsed", 40), [] { g_scriptManager.OnScrollUsed(-1); }},
        {"spawned", Report("svrScriptConditionUnitSpawned", 33), [] { g_scriptManager.OnUnitSpawned(-1); }},
    };
    Probes probes;
    for (const Case& c : cases)
        probes.push_back({c.keyword, std::string("<condition type=\"") + c.keyword + "\"/>", 0});
    StartWith(probes);
    g_scriptManager.SetLocalUnitId(-1);
    for (const Case& c : cases) {
        c.dispatch();
        // The log is not cleared between the cases. A count of 1 therefore also says that no
        // earlier event of the table had already tested this condition.
        EXPECT_EQ(Reports(c.report), 1u) << c.keyword;
    }
    ExpectFired(probes);
}

// A sub-condition is tested in the event that its parent holds in. During the attack "spawned" is
// in the wrong event, and during the spawn the outer "attacked" fails, so the pair can't hold
// together. "for_unit" belongs to no event and just judges the soldier in the attack.
TEST_P(EventConditions, AnEventConditionUnderAnotherEventsConditionNeverHolds) {
    const Probes probes = {
        {"SpawnedUnderAttacked", R"(<condition type="attacked"><condition type="spawned"/></condition>)", 0},
        {"ForUnitUnderAttacked",
         R"(<condition type="attacked"><condition type="for_unit" unit_type="Soldier"/></condition>)", 1},
    };
    StartWith(probes);
    const int32_t soldier = Id(Place("Soldier", *good, {40, 60}));
    g_scriptManager.OnUnitAttacked(-1, soldier);
    g_scriptManager.OnUnitSpawned(soldier);
    ExpectFired(probes);
}

TEST_P(EventConditions, EachStepOfAWalkInTheGameIsAStep) {
    // The zeros are placeholders: this test reads Fired itself and does not call ExpectFired.
    StartWith({{"Stepped", R"(<condition type="unit_walked" unit_type="Soldier" unit_side="good"/>)", 0},
               {"EvilStepped", R"(<condition type="unit_walked" unit_side="evil"/>)", 0}});
    kaServerUnit& soldier = Place("Soldier", *good, {56, 60});
    soldier.QueueCommand(std::make_unique<svrUnitWalkToCommand>(soldier, UnitCell{56, 52}, false));
    // 100 ticks of 0.1 s give the soldier 10 s for the walk.
    Tick(100);
    // Arrival is checked first, since a soldier still on the way would give a low count for the
    // wrong reason. From row 60 to row 52 he enters 8 cells, hence 8 firings.
    ASSERT_EQ(soldier.GetCell(), (UnitCell{56, 52}));
    EXPECT_EQ(Fired("Stepped"), 8);
    EXPECT_EQ(Fired("EvilStepped"), 0);
}

SC_CONDITION_FORMS(EventConditions);

} // namespace
} // namespace Tests
