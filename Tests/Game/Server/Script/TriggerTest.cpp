/*
 * Checks when triggers fire, how often, and how far an action runs, with objects built in code
 * instead of read from a mission. An action is a list of lambdas whose result says whether to go
 * on, and a trigger joins it to an event and a number of shots. The action has to be made first,
 * as the trigger takes it by reference. Fire raises a client event, the manager tests the
 * conditions and runs the actions before it returns, and the test then reads the counters that the
 * lambdas captured.
 */
#include "Tests/Game/Server/Script/ScriptFixture.h"

#include "Game/Server/Script/svrScriptLog.h"
#include "Game/Server/Script/svrScriptOperatorCall.h"

namespace Tests {
namespace {

constexpr const char* kEmptyScript = "<script/>";

class Triggers : public ScriptTest {
protected:
    void SetUp() override { Load(kEmptyScript); }
    void Fire() { g_scriptManager.OnClientEvent(1, -1); }
};

TEST_F(Triggers, ATriggerFiresAsManyTimesAsItHasShots) {
    int runs = 0;
    // The lambda counts a run and returns true, as the counter is above 0 by then, so it never
    // stops its action.
    svrScriptAction& count = AddAction("Count", {[&] { return ++runs > 0; }});
    AddTrigger("Once", count, ScriptEventClientEvent, 1);
    AddTrigger("Never", count, ScriptEventClientEvent, 0);
    svrScriptTrigger& always = AddTrigger("Always", count, ScriptEventClientEvent);
    for (int i = 0; i < 3; ++i)
        Fire();
    // All three triggers share this counter: in three events Once adds 1, Never adds nothing and
    // Always adds 3.
    EXPECT_EQ(runs, 1 + 3);
    // Firing does not count an unlimited trigger down; after three runs it still holds the same
    // special value.
    EXPECT_EQ(always.GetShots(), svrScriptTrigger::kUnlimitedShots);
}

// The action raises the event again while its trigger is still running. The single shot has to be
// spent before the action starts, or the inner event would find it and fire the trigger again,
// without end.
TEST_F(Triggers, AOneShotTriggerWhoseActionRaisesItsOwnEventFiresOnce) {
    int runs = 0;
    svrScriptAction& again = AddAction("Again", {[&] {
                                           ++runs;
                                           g_scriptManager.OnClientEvent(1, -1);
                                           return true;
                                       }});
    AddTrigger("Once", again, ScriptEventClientEvent, 1);
    Fire();
    EXPECT_EQ(runs, 1);
}

TEST_F(Triggers, AnActionThatReachesItselfStopsAtTheNestingBound) {
    int runs = 0;
    svrScriptAction& loop = AddAction("Loop", {[&] {
                                          ++runs;
                                          return g_scriptManager.FindAction("Loop")->Execute();
                                      }});
    // The innermost call is refused and returns false. Each level hands that on as the result of
    // its operator, so the outermost call returns false as well.
    EXPECT_FALSE(loop.Execute());
    EXPECT_EQ(runs, static_cast<int>(svrScriptAction::kMaxNesting));
    EXPECT_EQ(log.Matching(Log::Error, {"[SCRIPT]['Game\\Server\\svrScriptAction', line 131, func "
                                        "'svrScriptAction::Execute']\n[ERROR]\nLoop\n[/ERROR]\n"})
                  .size(),
              1u);
    // The bound is a depth, not a count: the next run goes as deep again.
    runs = 0;
    // This passes only if the depth is counted down again as the calls return.
    loop.Execute();
    EXPECT_EQ(runs, static_cast<int>(svrScriptAction::kMaxNesting));
}

TEST_F(Triggers, AnActionStopsAtTheFirstOperatorThatSaysSo) {
    int third = 0;
    svrScriptAction& action =
        AddAction("Stop", {[] { return true; }, [] { return false; }, [&] { return ++third > 0; }});
    EXPECT_FALSE(action.Execute());
    EXPECT_EQ(third, 0);
}

// The conditions of a trigger are alternatives, tested in the order they were added. One that
// holds is enough, so the trigger runs once and not once for each condition.
TEST_F(Triggers, TheFirstConditionThatHoldsEndsTheTestOfTheOthers) {
    int runs = 0;
    svrScriptAction& count = AddAction("Count", {[&] { return ++runs > 0; }});
    auto trigger = std::make_unique<svrScriptTrigger>("Two", count, svrScriptTrigger::kUnlimitedShots, true);
    // The plain pointers are kept to read the evaluation counts later. They stay usable after the
    // trigger is moved into the manager, since the conditions themselves do not move.
    auto* first = new EventCondition(ScriptEventClientEvent);
    auto* second = new EventCondition(ScriptEventClientEvent);
    trigger->AddCondition(first);
    trigger->AddCondition(second);
    g_scriptManager.AddTrigger(std::move(trigger));
    Fire();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(first->evaluations, 1);
    EXPECT_EQ(second->evaluations, 0);
}

// Without children the condition's own test decides. With children, at least one has to hold as
// well: the spawn child alone fails its parent, and adding a client event child makes it hold.
TEST_F(Triggers, AConditionHoldsWhenItsTestAndAnyOfItsChildrenHold) {
    EventCondition alone(ScriptEventClientEvent);
    EventCondition otherChild(ScriptEventClientEvent);
    otherChild.AddChild(new EventCondition(ScriptEventUnitSpawned));
    EventCondition eitherChild(ScriptEventClientEvent);
    eitherChild.AddChild(new EventCondition(ScriptEventUnitSpawned));
    eitherChild.AddChild(new EventCondition(ScriptEventClientEvent));
    std::vector<bool> held;
    // An event condition holds only while its event is being handled, so the three are evaluated
    // from inside an action that the event runs.
    svrScriptAction& probe =
        AddAction("Probe", {[&] {
                      held = {alone.Execute(), otherChild.Execute(), eitherChild.Execute()};
                      return true;
                  }});
    AddTrigger("Probe", probe, ScriptEventClientEvent);
    EXPECT_FALSE(alone.Execute()); // outside its event
    Fire();
    EXPECT_EQ(held, (std::vector<bool>{true, false, true}));
}

TEST_F(Triggers, CallRunsANamedTriggerWhateverItsFlag) {
    int runs = 0;
    svrScriptAction& count = AddAction("Count", {[&] { return ++runs > 0; }});
    svrScriptTrigger& hidden = AddTrigger("Hidden", count, ScriptEventClientEvent, 2);
    hidden.SetEnabled(false);
    svrScriptOperatorCall call;
    // The second value names the trigger to call.
    ASSERT_TRUE(call.Initialize(svrScriptValues{"", "Hidden"}));
    Fire(); // the pass skips it
    EXPECT_EQ(runs, 0);
    // Inside a client event its condition holds.
    svrScriptAction& caller = AddAction("Caller", {[&] { return call.Execute(); }});
    AddTrigger("Caller", caller, ScriptEventClientEvent);
    // Hidden is still disabled, so the one run comes from the call. The call also uses up a shot,
    // which takes Hidden from 2 to 1.
    Fire();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(hidden.GetShots(), 1);
}

} // namespace
} // namespace Tests
