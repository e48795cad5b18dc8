/*
 * Checks the conditions that compare a script variable, or a variable kept on a unit, with a fixed
 * value. Loading the probes registers the script variables they name; the test then writes values
 * and raises events, and a condition reads the value current at that event.
 */
#include "Tests/Game/Server/Script/ConditionFixture.h"

namespace Tests {
namespace {

using VariableConditions = ConditionTest;

// The attributes are inserted as given, without escaping, so a caller writes complete name="value"
// pairs and a "<" reaches the loader unchanged.
std::string CheckVar(const std::string& attributes) {
    return "<condition type=\"check_var\" " + attributes + "/>";
}

// Count holds "10". As text it sorts before "9", because '1' comes before '9', and before "100",
// its own extension; as a number it is greater than 9. A value that is no number, such as "abc",
// counts as 0, and so does an unwritten variable. An unknown comparison falls back to numbers, an
// unknown optype to equality.
TEST_P(VariableConditions, CheckVarComparesNumbersOrTexts) {
    const Probes probes = {
        {"TextBefore9", CheckVar(R"(name="Count" optype="<" value="9" comparison="string")"), 1},
        {"NumberBefore9", CheckVar(R"(name="Count" optype="<" value="9" comparison="num")"), 0},
        {"NumberAfter9", CheckVar(R"(name="Count" optype=">" value="9" comparison="NUMBER")"), 1},
        {"UnknownModeIsNumber", CheckVar(R"(name="Count" optype="<" value="9" comparison="words")"), 0},
        {"TextBeforeLonger", CheckVar(R"(name="Count" optype="lesseq" value="100" comparison="Str")"), 1},
        {"AbcIsZero", CheckVar(R"(name="Count" optype="greater" value="abc")"), 1},
        {"AtLeast10", CheckVar(R"(name="Count" optype=">=" value="10")"), 1},
        {"AtMost10", CheckVar(R"(name="Count" optype="<=" value="10")"), 1},
        {"Equal10", CheckVar(R"(name="Count" value="10")"), 1},
        {"Not10", CheckVar(R"(not="1" name="Count" value="10")"), 0},
        {"UnknownOptypeIsEqual", CheckVar(R"(name="Count" optype="about" value="10")"), 1},
        {"UnwrittenIsZero", CheckVar(R"(name="Unwritten")"), 1},
        {"UnwrittenIsEmpty", CheckVar(R"(name="Unwritten" value="" comparison="string")"), 1},
    };
    StartWith(probes, true);
    ASSERT_TRUE(g_scriptManager.VariableSet(g_scriptManager.VariableRegister("Count"), "10"));
    AnyEvent();
    ExpectFired(probes);
}

TEST_P(VariableConditions, CheckVarRegistersItsVariableAtLoad) {
    const Probes probes = {{"Named", CheckVar(R"(name="Door")"), 0}, {"Unnamed", CheckVar(""), 2}};
    StartWith(probes, true);
    EXPECT_EQ(Reports("[SCRIPT]['Game\\Server\\svrScriptConditionCheckVar', line 29, func "
                      "'svrScriptConditionCheckVar::LowLevelInit']\n"),
              1u);
    const int door = g_scriptManager.VariableRegister("Door");
    EXPECT_EQ(g_scriptManager.VariableGet(door), "");
    // The variable of empty name was registered too, and is "" like any other.
    EXPECT_EQ(g_scriptManager.VariableRegister(""), door + 1);
    // Named compares with the default value 0, so writing 1 keeps it from firing, while Unnamed
    // reads an empty variable as 0 and fires at both events.
    g_scriptManager.VariableSet(door, "1");
    AnyEvent();
    AnyEvent();
    ExpectFired(probes);
}

// The unit attribute set to 1 selects the target unit. A variable the unit lacks is not equal to
// 5, so NotFive fires while there is a target. Level is stored as the text "3" but compared as a
// number by default.
TEST_P(VariableConditions, UnitCheckVarReadsTheLocalOrTheTargetUnit) {
    const Probes probes = {
        {"Local", R"(<condition type="unit_check_var" name="Role" value="guard" comparison="str"/>)", 2},
        {"Target",
         R"(<condition type="unit_check_var" name="Role" value="thief" comparison="str" unit="1"/>)", 1},
        {"NotFive", R"(<condition type="unit_check_var" not="1" name="Missing" value="5" unit="1"/>)", 1},
        {"Level", R"(<condition type="unit_check_var" name="Level" optype=">" value="2"/>)", 2},
    };
    StartWith(probes, true);
    kaServerUnit& soldier = Place("Soldier", *good, {40, 60});
    kaServerUnit& thug = Place("Thug", *evil, {42, 60});
    soldier.SetVar("Role", "guard");
    soldier.SetVar("Level", "3");
    thug.SetVar("Role", "thief");
    AnyEvent(Id(soldier), Id(thug));
    // Without the target unit "Target" and "NotFive" are reported and false.
    AnyEvent(Id(soldier), -1);
    ExpectFired(probes);
    EXPECT_EQ(Reports("[SCRIPT]['Game\\Server\\svrScriptConditionUnitCheckVar', line 57, func "
                      "'svrScriptConditionUnitCheckVar::Execute']\n"),
              2u);
}

SC_CONDITION_FORMS(VariableConditions);

} // namespace
} // namespace Tests
