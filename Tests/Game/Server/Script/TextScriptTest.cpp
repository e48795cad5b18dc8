// Missions in the text form, built into the objects of the script and run on a real server: what loads,
// what is reported and what runs.
#include "Tests/Game/Server/Script/ScriptFixture.h"

#include "Game/Server/Script/svrScriptAction.h"

#include <random>

namespace Tests {
namespace {

// The scripts leave their results in script variables and the tests read them back by name, so a
// test needs no access to the objects that were built. Faults are counted in the error log.
class TextScript : public ScriptTest {
protected:
    // A failed assertion here leaves only this helper, not the test that called it, which then
    // goes on without a loaded mission.
    void LoadText(const std::string& text) { ASSERT_NE(LoadTextMission(text), nullptr); }
    // Reading registers the name when it is new. A misspelt name therefore gives an empty text and
    // no report, and an expected "" cannot tell a variable that was never set from one set to
    // nothing.
    std::string Var(const std::string& name) {
        return g_scriptManager.VariableGet(g_scriptManager.VariableRegister(name));
    }
    void SetVar(const std::string& name, const std::string& value) {
        g_scriptManager.VariableSet(g_scriptManager.VariableRegister(name), value);
    }
    size_t Reports(const std::string& text) const { return log.Matching(Log::Error, {text}).size(); }
};

// The first argument in the angle brackets is the number of shots and the second the name. Without
// shots a trigger gets -1, and without a name it gets Reserved_Name_ and a number counted from 0.
// Each block also makes an action of the same name, whose operators are the calls in its body,
// none for "Named".
TEST_F(TextScript, ATopLevelStatementIsAnEnabledTriggerWithAnActionOfItsName) {
    LoadText(R"(/* Two triggers without names, one with. */
        on(check_var("Go", "==", "1")){ set_var("Done", "1"); }
        if<"2">(check_var("Go", "==", "1")){ set_var("Twice", "1"); set_var("Also", "1"); }
        on<"1", "Named">(check_var("Go", "==", "1")){})");
    const struct {
        const char* name;
        int32_t shots;
        uint32_t operators;
    } triggers[] = {{"Reserved_Name_0", -1, 1}, {"Reserved_Name_1", 2, 2}, {"Named", 1, 0}};
    ASSERT_EQ(g_scriptManager.GetTriggerCount(), 3u);
    for (const auto& expected : triggers) {
        const svrScriptTrigger* trigger = g_scriptManager.FindTrigger(expected.name);
        ASSERT_NE(trigger, nullptr) << expected.name;
        EXPECT_TRUE(trigger->IsEnabled()) << expected.name;
        EXPECT_EQ(trigger->GetShots(), expected.shots) << expected.name;
        EXPECT_EQ(trigger->GetAction(), g_scriptManager.FindAction(expected.name)) << expected.name;
        EXPECT_EQ(trigger->GetAction()->GetOperatorCount(), expected.operators) << expected.name;
    }
    // The first pass runs while Go is still unset. Done stays empty, which shows that an enabled
    // trigger still waits for its condition.
    g_scriptManager.ExecuteTriggers();
    EXPECT_EQ(Var("Done"), "");
    SetVar("Go", "1");
    g_scriptManager.ExecuteTriggers();
    EXPECT_EQ(Var("Done"), "1");
    EXPECT_EQ(Var("Also"), "1");
}

TEST_F(TextScript, ANestedBlockRunsInItsPlaceAsADisabledTrigger) {
    LoadText(R"(on<"-1", "Outer">(check_var("Go", "==", "1")){
        set_var("Before", "yes");
        if(check_var("Inner", "==", "1")){ set_var("Nested", "yes"); }
        set_var("After", "yes");
    })");
    // The nested trigger and its action are made, and listed, before the ones that hold them.
    ASSERT_EQ(g_scriptManager.GetTriggerCount(), 2u);
    // Being disabled keeps the pass over all triggers from running the block by itself; it runs
    // only when the outer action reaches it.
    const svrScriptTrigger* nested = g_scriptManager.FindTrigger("Reserved_Name_0");
    ASSERT_NE(nested, nullptr);
    EXPECT_FALSE(nested->IsEnabled());
    // The block counts as one operator between the two set_var calls, which makes three. That is
    // what keeps it in its written place.
    EXPECT_EQ(g_scriptManager.FindAction("Outer")->GetOperatorCount(), 3u);

    // Outer has -1 shots and so can run in both passes. Inner is unset in the first and "1" in the
    // second, so the same block is seen both failing and holding.
    SetVar("Go", "1");
    g_scriptManager.ExecuteTriggers();
    EXPECT_EQ(Var("Nested"), "") << "the block's condition did not hold";
    EXPECT_EQ(Var("After"), "yes") << "the action goes on after the block either way";
    SetVar("Inner", "1");
    g_scriptManager.ExecuteTriggers();
    EXPECT_EQ(Var("Nested"), "yes");
}

// The action stands before the defines it uses, so they must be known before its values are filled
// in. Of the two defines for Name the first wins, which sets Lives and leaves Other alone. The
// spaces around the 3 are trimmed, and $Missing, which has no define, does not come through as its
// own text.
TEST_F(TextScript, DefinesStandAnywhereAndTheFirstOfANameHolds) {
    LoadText(R"(action<"Set">{ set_var("$Name", "$Value"); set_var("Raw", "$Missing"); }
        define("Name", "Lives"); define("Name", "Other"); define( "Value" , " 3 " );)");
    g_scriptManager.FindAction("Set")->Execute();
    EXPECT_EQ(Var("Lives"), "3");
    EXPECT_EQ(Var("Other"), "");
    EXPECT_EQ(Var("Raw"), "");
}

// Each expression is tried on every truth of P, Q and R (check_var on the variables p, q and r).
TEST_F(TextScript, ExpressionsHoldAsTheirLogicSays) {
    // The function beside each expression is its expected truth written in C++, so && has to bind
    // tighter than || in scripts too: "(P || Q && R)" holds for P alone.
    const struct {
        const char* expression;
        bool (*holds)(bool p, bool q, bool r);
    } cases[] = {
        {"(P)", [](bool p, bool, bool) { return p; }},
        {"(!P)", [](bool p, bool, bool) { return !p; }},
        {"(P && Q && R)", [](bool p, bool q, bool r) { return p && q && r; }},
        {"(P || Q && R)", [](bool p, bool q, bool r) { return p || (q && r); }},
        {"(P && Q || R)", [](bool p, bool q, bool r) { return (p && q) || r; }},
        {"(!P && Q)", [](bool p, bool q, bool) { return !p && q; }},
        {"(P && (Q || R))", [](bool p, bool q, bool r) { return p && (q || r); }},
        {"((P || Q) && R)", [](bool p, bool q, bool r) { return (p || q) && r; }},
        {"((P || Q) && (!R || P))", [](bool p, bool q, bool r) { return (p || q) && (!r || p); }},
        {"((P) || (Q && R))", [](bool p, bool q, bool r) { return p || (q && r); }},
        {"(P && (Q || R) && !R)", [](bool p, bool q, bool r) { return p && (q || r) && !r; }},
        {"((P || Q) && R || !P && !Q)", [](bool p, bool q, bool r) { return ((p || q) && r) || (!p && !q); }},
    };
    std::string script;
    for (const auto& c : cases) {
        std::string expression = c.expression;
        for (const char* letter : {"P", "Q", "R"}) {
            // Adding 32 turns an ASCII capital into its small letter, so P becomes a check of the
            // variable p.
            const std::string call =
                std::string("check_var(\"") + char(letter[0] + 32) + "\", \"==\", \"1\")";
            // The search starts from the beginning after each replacement. It ends because the
            // inserted call has no capital P, Q or R in it; a variable named "P" would make this
            // loop endless.
            for (size_t at; (at = expression.find(letter)) != std::string::npos;)
                expression.replace(at, 1, call);
        }
        // The expression brings its own outer brackets, so it can follow "on" directly. Its
        // original text also serves as the name of the variable that its trigger sets, which gives
        // each case a result of its own.
        script += "on" + expression + "{ set_var(\"" + c.expression + "\", \"1\"); }\n";
    }
    LoadText(script);
    // The three low bits of the counter are p, q and r, so eight rounds cover every combination: 5
    // is binary 101 and sets p and r but not q.
    for (int truth = 0; truth < 8; ++truth) {
        const bool p = truth & 1, q = truth & 2, r = truth & 4;
        SetVar("p", p ? "1" : "0");
        SetVar("q", q ? "1" : "0");
        SetVar("r", r ? "1" : "0");
        // The triggers write only "1", never "0". Without this reset, an expression that held in
        // an earlier round would still look true in a later one.
        for (const auto& c : cases)
            SetVar(c.expression, "0");
        g_scriptManager.ExecuteTriggers();
        for (const auto& c : cases)
            EXPECT_EQ(Var(c.expression), c.holds(p, q, r) ? "1" : "0")
                << c.expression << " with p " << p << ", q " << q << ", r " << r;
    }
    EXPECT_EQ(Reports("[SCRIPT]"), 0u);
}

// Three statements share the name Twin, and still each trigger runs its own body. A trigger that
// found its action by name would run one body for both and leave First or Second empty. The body
// of the plain action stays unrun because nothing calls it.
TEST_F(TextScript, ATriggerRunsTheBodyItWasWrittenWithWhateverItsName) {
    LoadText(R"(action<"Twin">{ set_var("Action", "ran"); }
        on<"-1", "Twin">(check_var("Go", "==", "1")){ set_var("First", "ran"); }
        on<"-1", "Twin">(check_var("Go", "==", "1")){ set_var("Second", "ran"); }
        /* Arguments beyond the shots and the name mean nothing. */
        on<"-1", "Extra", "Twin", "0">(check_var("Go", "==", "1")){ set_var("Extra", "ran"); })");
    SetVar("Go", "1");
    g_scriptManager.ExecuteTriggers();
    EXPECT_EQ(Var("Action"), "");
    EXPECT_EQ(Var("First"), "ran");
    EXPECT_EQ(Var("Second"), "ran");
    EXPECT_EQ(Var("Extra"), "ran");
    EXPECT_TRUE(g_scriptManager.FindTrigger("Extra")->IsEnabled());
}

// Both inner blocks are called Check and have one shot each. If the outer actions looked the block
// up by name, both would reach the same one, and either First or Second would stay empty.
TEST_F(TextScript, ANestedBlockRunsItselfWhateverOtherBlockSharesItsName) {
    LoadText(R"(on<"-1", "A">(check_var("Go", "==", "1")){
            if<"1", "Check">(check_var("Go", "==", "1")){ set_var("First", "ran"); }
        }
        on<"-1", "B">(check_var("Go", "==", "1")){
            if<"1", "Check">(check_var("Go", "==", "1")){ set_var("Second", "ran"); }
        })");
    SetVar("Go", "1");
    g_scriptManager.ExecuteTriggers();
    EXPECT_EQ(Var("First"), "ran");
    EXPECT_EQ(Var("Second"), "ran");
}

TEST_F(TextScript, WhatCannotBeBuiltIsReportedAndTheRestLoads) {
    const char* const header = "[SCRIPT]['Game\\Server\\";
    // The counts are what must exist after the load. In the first case A, B and the action of the
    // "on" block make three actions beside one trigger, while Lost stands behind the junk and is
    // never reached.
    const struct {
        const char* script;
        const char* report; // follows the header
        uint32_t triggers;
        uint32_t actions;
    } cases[] = {
        // A statement that does not parse ends the file.
        {R"(action<"A">{} action<"B">{ x(); } on(check_var("a")){} junk
            action<"Lost">{})",
         "ScriptManager', line 812, func 'svrScriptManager::LoadScriptText']\n[ERROR]\njunk\n"
         "            action<\"Lost\">{}\n[/ERROR]\n",
         1, 3},
        // A body that stops parsing keeps the statements before.
        {R"(action<"A">{ set_var("a", "1"); set_var("b") set_var("c", "1"); })",
         "svrScriptAction', line 46, func 'svrScriptAction::Initialize']\n[ERROR]\n"
         "set_var(\"b\") set_var(\"c\", \"1\"); }\n[/ERROR]\n",
         0, 1},
        // An unknown operator drops the call.
        {R"(action<"A">{ no_such_op(); set_var("a", "1"); })",
         "svrScriptAction', line 85, func 'svrScriptAction::Initialize']\n", 0, 1},
        // A bracket group cannot be negated.
        {R"(on(check_var("a") || !(check_var("b"))){})",
         "svrScriptCondition', line 44, func 'svrScriptCondition::Initialize']\n[ERROR]\n"
         "|| !(check_var(\"b\")))\n[/ERROR]\n",
         1, 1},
        // An unknown condition drops its part of the expression.
        {R"(on(check_var("a") || Check_var("b") && check_var("c")){})",
         "ScriptManager', line 905, func 'svrScriptManager::CreateConditionFromText']\n[ERROR]\n"
         "Check_var(\"b\") && (check_var(\"c\"))\n[/ERROR]\n",
         1, 1},
        // A value that its operator reports.
        {R"(action<"A">{ set_var("", "1"); })",
         "svrScriptOperatorSetVar', line 22, func 'svrScriptOperatorSetVar::LowLevelInit']\n", 0, 1},
        // An empty expression is an unknown call; the action stays.
        {"on(){ set_var(\"a\", \"1\"); }",
         "ScriptManager', line 905, func 'svrScriptManager::CreateConditionFromText']\n[ERROR]\n()\n", 0, 1},
    };
    for (const auto& c : cases) {
        // The log is emptied for each case, so the single report expected below cannot come from
        // an earlier script.
        log.Clear();
        ASSERT_NE(LoadTextMission(c.script), nullptr) << c.script;
        EXPECT_EQ(Reports(std::string(header) + c.report), 1u) << c.script;
        EXPECT_EQ(g_scriptManager.GetTriggerCount(), c.triggers) << c.script;
        EXPECT_EQ(g_scriptManager.GetActionCount(), c.actions) << c.script;
        // The server is released after each case, so that the next script is counted from nothing
        // and not on top of this one.
        Server().Release();
        server = nullptr;
    }
}

// What an unknown call leaves is a node without sub-conditions, and such a node holds.
TEST_F(TextScript, AnUnknownCallIsReportedAndLeavesWhatHolds) {
    LoadText(R"(on(check_var("a", "==", "1") || Check_var("b")){ change_var("Either", "+=", "1"); }
        on(check_var("a", "==", "1") && Check_var("b")){ change_var("Both", "+=", "1"); })");
    EXPECT_EQ(Reports("[ERROR]\nCheck_var(\"b\")\n[/ERROR]"), 2u);
    // With a unset, the unknown call alone makes the || hold, while the && still fails on its
    // known half. Adding 1 to a variable that was never set gives "1", so no starting value is
    // needed.
    g_scriptManager.ExecuteTriggers();
    EXPECT_EQ(Var("Either"), "1");
    EXPECT_EQ(Var("Both"), "");
    // Now the known half holds too, and the && passes because the unknown call does not stand in
    // its way.
    SetVar("a", "1");
    g_scriptManager.ExecuteTriggers();
    EXPECT_EQ(Var("Both"), "1");
}

TEST_F(TextScript, ATriggerThatCallsItselfStopsAtTheNestingBound) {
    LoadText(R"(on<"-1", "Loop">(check_var("Go", "==", "1")){
        change_var("Depth", "+=", "1");
        call("", "Loop");
    })");
    SetVar("Go", "1");
    g_scriptManager.ExecuteTriggers();
    // Each run adds 1 before it calls itself, so Depth shows how many runs were nested. The shots
    // are unlimited and cannot be what ends it. Only the innermost call is refused, hence the
    // single report.
    EXPECT_EQ(Var("Depth"), std::to_string(svrScriptAction::kMaxNesting));
    EXPECT_EQ(Reports("[SCRIPT]['Game\\Server\\svrScriptAction', line 131, func 'svrScriptAction::Execute']\n"
                      "[ERROR]\nLoop\n[/ERROR]\n"),
              1u);
}

// Damage to a good script, a few characters at a time, never crashes or hangs the loader or the
// triggers it builds.
TEST_F(TextScript, ADamagedScriptLoadsWhatItCanAndRuns) {
    const std::string good = R"(/* every construct of the form */
        define("Who", "Soldier");
        action<"Named">{ set_var("a", "1"); change_var("a", "+=", "$Who"); }
        on<"2", "Top">(check_var("a", "==", "1") && (check_var("b") || !check_var("c", ">", "2"))){
            call("Named");
            if<"1">(check_var("a")){ set_var("b", "2"); on(check_var("b")){ trigger_enable("Top", "0"); } }
            set_var("c", "3");
        }
        if(check_var("c", ">=", "3") || check_var("d")){ change_var("d", "+=", "1"); })";
    // The undamaged script is loaded first, which also brings up the server that all the rounds
    // below share.
    LoadText(good);
    const std::string specials = "\"(){}<>;,!&|/* \n$#";
    // The fixed seed makes the damage the same on each run with one standard library. Another
    // library may map the numbers differently, so a failure prints the damaged text itself.
    std::mt19937 random(7);
    // Gives an index from 0 to count - 1. The count must not be 0, as the subtraction would wrap
    // around. The script cannot run empty: three edits remove at most 12 characters.
    const auto pick = [&random](size_t count) {
        return std::uniform_int_distribution<size_t>(0, count - 1)(random);
    };
    for (int round = 0; round < 400; ++round) {
        std::string damaged = good;
        // The rounds take one, two and three edits in turn; round 5, for example, makes three.
        for (int edit = 0, edits = 1 + round % 3; edit < edits; ++edit) {
            const size_t at = pick(damaged.size());
            switch (pick(3)) {
            case 0:
                // Removes one to four characters, fewer where the text ends sooner.
                damaged.erase(at, 1 + pick(4));
                break;
            case 1:
                damaged.insert(at, 1, specials[pick(specials.size())]);
                break;
            default:
                // Copies a piece of up to 12 characters to another place, which can double a
                // bracket, a quote or part of a call. The piece is a string of its own, so
                // inserting it into its source is sound.
                damaged.insert(at, damaged.substr(pick(damaged.size()), 1 + pick(12)));
            }
        }
        WriteScript("damaged.crs", damaged);
        // The manager is set up anew on the running server in each round, which avoids 400 server
        // starts.
        ASSERT_TRUE(g_scriptManager.Initialize(&Server()));
        // Damage is no reason for the load to fail: it must still return true, with whatever could
        // be built in place.
        ASSERT_TRUE(g_scriptManager.LoadScriptText("Scripts\\damaged.crs")) << damaged;
        // More than one pass is made because variables set in one can let other conditions hold in
        // the next.
        for (int pass = 0; pass < 3; ++pass)
            g_scriptManager.ExecuteTriggers();
    }
}

} // namespace
} // namespace Tests
