/*
 * Runs the script operators that steer a script: calling actions and triggers, switching triggers,
 * visiting units and computing variables. Each test loads a small XML script, runs an action of it
 * and reads the outcome from script variables, trigger state and the error log. Reports are told
 * apart by class name and line number, so the numbers here must match the lines named in the log.
 */
#include "Game/Server/Script/svrScriptTrigger.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Game/Server/Script/OperatorTest.h"

#include <set>

namespace Tests {
namespace {

class Flow : public OperatorTest {
protected:
    // A name is first turned into the handle that VariableGet takes. Values come back as text, so
    // the tests compare strings even for numbers.
    std::string Var(const std::string& name) {
        return g_scriptManager.VariableGet(g_scriptManager.VariableRegister(name));
    }
};

// A condition that holds while the variable "stop" is not set.
constexpr const char* kHolds = R"(<condition type="check_var" name="stop" value="0"/>)";

// "A" and "B" each write their digit after what the variable holds: the result tells who ran, in order.
constexpr const char* kDigits = R"(
    <action name="A"><op type="change_var" name="n" optype="*=" value="10"/><op type="change_var" name="n" value="1"/></action>
    <action name="B"><op type="change_var" name="n" optype="*=" value="10"/><op type="change_var" name="n" value="2"/></action>)";

// A limit on shots holds for a called trigger too, unlike the enabled flag: a run takes 2 down to
// 1, -1 stays as it is, and with 0 the trigger's action does not run.
TEST_F(Flow, CallRunsTheActionThenTheTriggerWhateverItsEnabledFlag) {
    struct CallCase {
        const char* trigger; // the attributes of trigger "T" on action "B"
        const char* expected;
        int32_t shotsAfter;
    };
    // A makes 0 x 10 + 1 = 1 and B then 1 x 10 + 2 = 12. The other order would give 21.
    for (const CallCase c : {CallCase{R"(shots="2")", "12", 1}, CallCase{R"(enabled="0")", "12", -1},
                             CallCase{R"(shots="0")", "1", 0}}) {
        SCOPED_TRACE(c.trigger);
        LoadScript(std::string(kDigits) +
                   R"(<action name="Run"><op type="call" action="A" trigger="T"/></action>
            <trigger name="T" action="B" )" +
                   c.trigger + ">" + kHolds + "</trigger>");
        EXPECT_TRUE(Run());
        EXPECT_EQ(Var("n"), c.expected);
        EXPECT_EQ(g_scriptManager.FindTrigger("T")->GetShots(), c.shotsAfter);
    }
}

TEST_F(Flow, CallReportsANameItCannotFindAtEveryRunAndGoesOn) {
    LoadScript(std::string(kDigits) + R"(<action name="Run"><op type="call" action="Later" trigger="Nowhere"/>
        <op type="call" action="A"/></action>)");
    EXPECT_TRUE(Run());
    EXPECT_TRUE(Run());
    // Two names are missing and the action runs twice, so each of the two reports comes twice. The
    // second operator still runs each time: 1, then 1 x 10 + 1 = 11.
    EXPECT_EQ(Reports("svrScriptOperatorCall", 32), 2u);
    EXPECT_EQ(Reports("svrScriptOperatorCall", 37), 2u);
    EXPECT_EQ(Var("n"), "11");
}

TEST_F(Flow, TriggerEnableSwitchesEveryTriggerOfTheName) {
    // The action "On" leaves out the enable attribute, which then means switching on.
    LoadScript(R"(<action name="Off"><op type="trigger_enable" name="T" enable="0"/></action>
        <action name="On"><op type="trigger_enable" name="T"/></action>
        <trigger name="T" action="On"/><trigger name="T" action="Off"/>
        <trigger name="U" action="On">)" +
               std::string(kHolds) + "</trigger>");
    const auto enabled = [] {
        std::vector<bool> flags;
        for (const char* name : {"T", "U"})
            flags.push_back(g_scriptManager.FindTrigger(name)->IsEnabled());
        return flags;
    };
    EXPECT_TRUE(Run("Off", nullptr));
    EXPECT_EQ(enabled(), (std::vector<bool>{false, true}));
    // Runs the trigger directly, without waiting for a tick; its condition holds because "stop" is
    // not set.
    g_scriptManager.FindTrigger("U")->Execute();
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true})) << "U's action enabled both of the T";
}

TEST_F(Flow, ForEveryUnitVisitsTheSelectedUnitsInIdOrderAsTheLocalUnit) {
    kaServerUnit& first = Place("Soldier", *good, {50, 70});
    kaServerUnit& thug = Place("Thug", *evil, {60, 70});
    kaServerUnit& second = Place("Soldier", *good, {52, 70});
    // Each visit counts on the visited unit and kills the target, the second soldier, which stays in the
    // game until the scheduled events run, so its own visit still comes.
    LoadScript(R"(<action name="Visit"><op type="unit_change_var" name="seen" value="1"/>
            <op type="change_var" name="order" optype="*=" value="2"/><op type="change_var" name="order" value="1"/>
            <op type="kill_unit" which="2"/></action>
        <action name="Run"><op type="set_var" name="order" value="0"/>
            <op type="for_every_unit" unit_type="Soldier" unit_side="GOOD" action="Visit"/></action>)");
    // The thug is the local unit and the second soldier the target. Each visit makes the soldier
    // visited the local unit, and the thug has to be back in that place afterwards.
    EXPECT_TRUE(Run(&thug, &second));
    EXPECT_EQ(first.GetVar("seen"), "1");
    EXPECT_EQ(second.GetVar("seen"), "1");
    EXPECT_EQ(thug.GetVar("seen"), "");
    // Each visit doubles the value and adds one: 0, 1, 3. A single visit would leave 1, and three
    // would leave 7.
    EXPECT_EQ(Var("order"), "3") << "two visits";
    EXPECT_EQ(Reports("svrScriptOperatorKillUnit", 32), 1u) << "the first kill cleared the target";
    EXPECT_EQ(g_scriptManager.GetLocalUnit(), &thug);
    // The id is kept because the tick removes the unit, after which the reference must not be
    // used.
    const uint32_t secondId = second.GetId();
    Tick();
    EXPECT_EQ(Unit(secondId), nullptr);
}

TEST_F(Flow, ForEveryUnitTakesEveryUnitByDefaultAndReportsMissingNamesTwice) {
    Place("Soldier", *good, {50, 70});
    Place("Thug", *evil, {60, 70});
    LoadScript(R"(<action name="Count"><op type="change_var" name="count" value="1"/></action>
        <action name="Run"><op type="for_every_unit" action="Count"/>
            <op type="for_every_unit" unit_type="AnyVehicle" action="Missing" trigger="Gone"/></action>)");
    EXPECT_TRUE(Run());
    // Compared with the server's own number of units, so that any unit besides the two placed here
    // is counted as well.
    EXPECT_EQ(Var("count"), std::to_string(Server().GetUnits().size()));
    // Each missing name leaves two reports: one from the operator's class and one that gives the
    // name.
    EXPECT_EQ(Reports("svrScriptOperatorForEveryUnit", 40), 1u);
    EXPECT_EQ(Reports("svrScriptOperatorForEveryUnit", 47), 1u);
    EXPECT_EQ(log.Matching(Log::Error, {"Failed to find action Missing"}).size(), 1u);
    EXPECT_EQ(log.Matching(Log::Error, {"Failed to find trigger Gone"}).size(), 1u);
}

TEST_F(Flow, SetVarStoresItsTextAndChangeVarComputesOnItsLeadingInteger) {
    struct VarCase {
        const char* start;
        const char* optype;
        const char* operand;
        const char* expected;
    };
    // Text without a leading integer counts as 0, on either side. Division truncates towards zero
    // and the remainder takes the sign of the left value: -7 / 2 = -3, -7 mod 3 = -1. "pow" gives
    // the sum, 3 + 2 = 5. Results past 32 bits wrap, and the lowest value divided by -1 stays
    // itself.
    const VarCase cases[] = {
        {"12x", "+=", "1", "13"},
        {"abc", "+=", "5", "5"},
        {"-7", "/=", "2", "-3"},
        {"-7", "mod", "3", "-1"},
        {"7", "MOD", "4", "3"},
        {"3", "pow", "2", "5"},
        {"9", "sub", "10", "-1"},
        {"6", "*=", "-2", "-12"},
        {"2147483647", "add", "1", "-2147483648"},
        {"-2147483648", "div", "-1", "-2147483648"},
        {"5", "-=", "x", "5"},
    };
    for (const VarCase& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.optype + " " + c.operand);
        LoadOps(std::string(R"(<op type="set_var" name="v" value=")") + c.start + R"("/>
            <op type="change_var" name="v" optype=")" +
                c.optype + R"(" value=")" + c.operand + "\"/>");
        EXPECT_TRUE(Run());
        EXPECT_EQ(Var("v"), c.expected);
    }
}

TEST_F(Flow, RandDrawsBelowItsOperandWhateverTheVariableHeld) {
    // The variable is put back to 100 before every draw, so a draw that built on the old value
    // would show up as a number outside 0 to 5.
    LoadOps(
        R"(<op type="set_var" name="die" value="100"/><op type="change_var" name="die" optype="rand" value="6"/>)");
    std::set<std::string> seen;
    // With even draws, the chance that 200 of them miss a given value is (5/6)^200, about 1 in
    // 10^16, so the exact set can be expected.
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(Run());
        seen.insert(Var("die"));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"0", "1", "2", "3", "4", "5"}));
}

TEST_F(Flow, ADivisionByZeroDoesNotLoadAndAnEmptyNameIsReportedButLoads) {
    for (const char* optype : {"/=", "mod", "rand"}) {
        SCOPED_TRACE(optype);
        // Cleared in each round, so that the single report expected below belongs to this
        // operation.
        log.Clear();
        LoadScript(std::string(R"(<action name="Run"><op type="change_var" name="v" optype=")") + optype +
                   R"(" value="0"/></action>)");
        // The faulty operator takes its whole action with it, so there is nothing left to run.
        EXPECT_EQ(g_scriptManager.FindAction("Run"), nullptr);
        EXPECT_EQ(Reports("svrScriptOperatorChangeVar", 58), 1u);
    }
    LoadOps(R"(<op type="set_var" value="3"/><op type="change_var" value="2"/>)");
    EXPECT_EQ(Reports("svrScriptOperatorSetVar", 22), 1u);
    EXPECT_EQ(Reports("svrScriptOperatorChangeVar", 25), 1u);
    EXPECT_TRUE(Run());
    // Both operators work on the same unnamed variable: 3 + 2 = 5.
    EXPECT_EQ(Var(""), "5");
}

} // namespace
} // namespace Tests
