/*
 * Checks how the script manager turns game events into trigger runs and what it does with its
 * shared context: the local unit, the target unit and the event number. A test hooks a lambda to
 * an event through AddAction and AddTrigger, raises the event, and compares what the lambda saw
 * during the run with the context left afterwards.
 */
#include "Tests/Game/Server/Script/ScriptFixture.h"

namespace Tests {
namespace {

// Loads an empty script and adds the two units that the tests name in events. It keeps their ids
// rather than references, because a test may remove the units; -1 means no unit.
class Dispatch : public ScriptTest {
protected:
    void SetUp() override {
        Load("<script/>");
        victim = Id(AddUnit("Soldier", 0, {50, 70}));
        attacker = Id(AddUnit("Thug", 0, {52, 70}));
    }
    static int32_t Id(const kaServerUnit& unit) { return static_cast<int32_t>(unit.GetId()); }

    int32_t victim = -1;
    int32_t attacker = -1;
};

// Adding the trigger enables its own event only, so the recruit event is dropped without running
// the action.
TEST_F(Dispatch, AnEventThatNoConditionWaitsForRunsNoTrigger) {
    int runs = 0;
    svrScriptAction& count = AddAction("Count", {[&] { return ++runs > 0; }});
    AddTrigger("Seen", count, ScriptEventUnitSeen);
    g_scriptManager.OnUnitRecruited(attacker, victim);
    EXPECT_FALSE(g_scriptManager.IsConditionEnabled(ScriptEventUnitRecruited));
    EXPECT_EQ(runs, 0);
    g_scriptManager.OnUnitSeen(victim, attacker);
    EXPECT_EQ(runs, 1);
}

// The attacked unit becomes local and the attacker the target, though the call names the attacker
// first. The nested spawn makes the attacker local for its own trigger, then the outer units and
// event number return: victim, attacker, then attacker from the nested run, then victim and the
// attacked event.
TEST_F(Dispatch, AnEventSetsItsUnitsAndANestedOneGivesThemBack) {
    std::vector<int32_t> seen;
    svrScriptAction& attacked = AddAction(
        "Attacked", {[&] {
            seen.insert(seen.end(), {g_scriptManager.GetLocalUnitId(), g_scriptManager.GetTargetUnitId()});
            g_scriptManager.OnUnitSpawned(attacker);
            seen.insert(seen.end(), {g_scriptManager.GetLocalUnitId(), g_scriptManager.GetEventId()});
            return true;
        }});
    AddTrigger("Attacked", attacked, ScriptEventUnitAttacked);
    svrScriptAction& spawned = AddAction("Spawned", {[&] {
                                             seen.push_back(g_scriptManager.GetLocalUnitId());
                                             return true;
                                         }});
    AddTrigger("Spawned", spawned, ScriptEventUnitSpawned);
    g_scriptManager.SetLocalUnitId(-1);
    g_scriptManager.OnUnitAttacked(attacker, victim);
    EXPECT_EQ(seen, (std::vector<int32_t>{victim, attacker, attacker, victim, ScriptEventUnitAttacked}));
    EXPECT_EQ(g_scriptManager.GetLocalUnitId(), -1);
}

// An id of -1 leaves the local unit as it was, while a real id replaces it during the dispatch
// only, so the victim is local again at the end.
TEST_F(Dispatch, AClientEventWithoutAUnitKeepsTheLocalUnit) {
    int32_t local = 0;
    uint8_t code = 0;
    svrScriptAction& probe = AddAction("Probe", {[&] {
                                           local = g_scriptManager.GetLocalUnitId();
                                           code = g_scriptManager.GetClientEventCode();
                                           return true;
                                       }});
    AddTrigger("Probe", probe, ScriptEventClientEvent);
    g_scriptManager.SetLocalUnitId(victim);
    g_scriptManager.OnClientEvent(16, -1);
    EXPECT_EQ(local, victim);
    EXPECT_EQ(code, 16);
    g_scriptManager.OnClientEvent(7, attacker);
    EXPECT_EQ(local, attacker);
    EXPECT_EQ(g_scriptManager.GetLocalUnitId(), victim);
}

// The action raises the same event for the same unit again. Without the guard in the dispatch this
// would recurse without end; with it the count stays at 1.
TEST_F(Dispatch, AUnitThatFinishesInsideItsOwnFinishStartsNoNestedDispatch) {
    int runs = 0;
    svrScriptAction& finish = AddAction("Finish", {[&] {
                                            ++runs;
                                            g_scriptManager.OnUnitFinished(victim);
                                            return true;
                                        }});
    AddTrigger("Finish", finish, ScriptEventUnitFinished);
    g_scriptManager.OnUnitFinished(victim);
    EXPECT_EQ(runs, 1);
}

TEST_F(Dispatch, AContextUnitThatIsGoneComesBackAsNone) {
    svrScriptAction& removes = AddAction("Removes", {[&] {
                                             Server().RemoveUnit(victim, false);
                                             return true;
                                         }});
    AddTrigger("Removes", removes, ScriptEventUnitSpawned);
    g_scriptManager.SetLocalUnitId(attacker);
    // The attacker is the local unit to be given back, but it is gone before the event starts. The
    // action then removes the victim too, so no unit is left and the context must end as -1 rather
    // than a stale id.
    Server().RemoveUnit(attacker, false);
    g_scriptManager.OnUnitSpawned(victim);
    EXPECT_EQ(g_scriptManager.GetLocalUnitId(), -1);
    EXPECT_EQ(g_scriptManager.GetLocalUnit(), nullptr);
}

// Here 16 is an event number, outside the known ones; the 16 passed to OnClientEvent above is a
// client code and unrelated. The rejected call logs exactly one error.
TEST_F(Dispatch, AnUnknownEventIsReportedAndEnablesNothing) {
    g_scriptManager.EnableCondition(16);
    EXPECT_FALSE(g_scriptManager.IsConditionEnabled(16));
    EXPECT_EQ(log.Matching(Log::Error, {"[SCRIPT]['Game\\Server\\ScriptManager', line 1486, func "
                                        "'svrScriptManager::EnableCondition']\n"})
                  .size(),
              1u);
}

} // namespace
} // namespace Tests
