/*
 * Runs the script operators that give units orders, with a local unit and a target handed to Run.
 * Most orders are only scheduled by Run and reach the unit's command queue in the next Tick, so a
 * test ticks before it looks at the queue. Some effects come at once: an ability starts and the
 * autonomous flag changes within Run itself. The result of Run tells whether the action went
 * through, and the error log tells which missing unit or area was reported.
 */
#include "Game/Common/Catalogues/wkCommonUnitAbility.h"
#include "Game/Server/Abilities/svrUnitBaseAbility.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Game/Server/Script/OperatorTest.h"

#include <set>

namespace Tests {
namespace {

// A good soldier and an evil thug in the open, far enough apart that neither attacks on its own.
class Orders : public OperatorTest {
protected:
    void SetUp() override {
        soldier = &Place("Soldier", *good, {50, 70});
        thug = &Place("Thug", *evil, {70, 70});
    }

    // Set from the references that Place returns; the fixture does not delete the units.
    kaServerUnit* soldier = nullptr;
    kaServerUnit* thug = nullptr;
};

TEST_F(Orders, AnOrderTakesEffectAtTheNextPassOverTheScheduledEvents) {
    struct OrderCase {
        const char* ops;
        std::vector<UnitCommandType> queue; // of the soldier after the pass, the running command first
        UnitCell moveTarget;                // where it walks, when it walks
    };
    // The plain move goes to the thug's cell, {70, 70}, since the thug is the target. An attack
    // puts a Stop ahead of the Shoot.
    const OrderCase cases[] = {
        {R"(<op type="attack"/>)", {UnitCommandType::Stop, UnitCommandType::Shoot}, {}},
        {R"(<op type="unit_move" run="1"/>)", {UnitCommandType::WalkTo}, {70, 70}},
        {R"(<op type="unit_moveto" x="80" z="90"/>)", {UnitCommandType::WalkTo}, {80, 90}},
        {R"(<op type="unit_moveto" x="80" z="90" with_attack="1"/>)",
         {UnitCommandType::WalkAttack},
         {80, 90}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.ops);
        // Gives the soldier walks of its own first, so that the order has something to replace.
        // The count after the pass then shows that they are gone.
        Move(*good, *soldier, {50, 90});
        Move(*good, *soldier, {50, 95}, false);
        Tick();
        LoadOps(c.ops);
        EXPECT_TRUE(Run(soldier, thug));
        EXPECT_EQ(soldier->GetCurrentCommandType(), UnitCommandType::WalkTo) << "not before the pass";
        Tick();
        EXPECT_EQ(soldier->GetCommandCount(), c.queue.size()) << "the queue was cleared";
        EXPECT_EQ(soldier->GetCurrentCommandType(), c.queue.front());
        // An attack has to get past its Stop within 3 ticks. A walk is already the running
        // command, but its move target may take some ticks to be set.
        if (c.queue.size() > 1) {
            EXPECT_TRUE(TickUntil([&] { return soldier->GetCurrentCommandType() == c.queue.back(); }, 3));
        } else {
            EXPECT_TRUE(TickUntil([&] { return soldier->GetMoveTarget() == c.moveTarget; }, 20));
        }
    }
}

TEST_F(Orders, StopUnitStopsTheTargetUnlessWhichIsOne) {
    Move(*evil, *thug, {90, 70});
    Tick();
    ASSERT_EQ(thug->GetCurrentCommandType(), UnitCommandType::WalkTo);
    // With 0 the order goes to the target, the thug, and not to the soldier, which is the local
    // unit.
    LoadOps(R"(<op type="stop_unit" which="0"/>)");
    EXPECT_TRUE(Run(soldier, thug));
    Tick();
    EXPECT_NE(thug->GetCurrentCommandType(), UnitCommandType::WalkTo);
    EXPECT_EQ(thug->GetState(), StateIdle);
    const UnitCell stopped = thug->GetCell();
    // Ten more ticks in the same cell show that the walk has ended and was not just interrupted.
    Tick(10);
    EXPECT_EQ(thug->GetCell(), stopped);
}

// The flag is read without a tick in between, so it changes when the operator runs and not when
// the walk begins. The walk with attack comes first, to show that it leaves the flag alone.
TEST_F(Orders, APlainScriptedWalkStopsTheUnitEngagingOnItsWayForGood) {
    LoadOps(R"(<op type="unit_moveto" x="60" z="60" with_attack="1"/>)");
    EXPECT_TRUE(Run(soldier));
    EXPECT_TRUE(soldier->IsAutonomous());
    LoadOps(R"(<op type="unit_moveto" x="60" z="60"/>)");
    EXPECT_TRUE(Run(soldier));
    EXPECT_FALSE(soldier->IsAutonomous());
}

TEST_F(Orders, AnAreaWalkGoesToARandomCellOfTheAreaAtEveryRun) {
    LoadOps(R"(<op type="unit_moveto" area="Plaza"/>)");
    std::set<std::pair<int, int>> targets;
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(Run(soldier));
        // The move target changes only once the scheduled order has been carried out.
        Tick();
        const UnitCell target = soldier->GetMoveTarget();
        // The area covers x from 140 to 149 and y from 40 to 59, which makes 200 cells. With even
        // draws, eight equal targets in a row are next to impossible.
        EXPECT_TRUE(target.x >= 140 && target.x < 150 && target.y >= 40 && target.y < 60)
            << target.x << ", " << target.y;
        targets.insert({target.x, target.y});
    }
    EXPECT_GT(targets.size(), 1u);
}

TEST_F(Orders, AnAreaThatTheMapLacksStopsTheActionAtEveryRun) {
    LoadOps(R"(<op type="unit_moveto" area="Nowhere"/><op type="set_var" name="after" value="1"/>)");
    // The false result ends the action at the first operator, so "after" is not set. The second
    // run reports again, which shows that the area is looked up at each run.
    EXPECT_FALSE(Run(soldier));
    EXPECT_FALSE(Run(soldier));
    EXPECT_EQ(Reports("svrScriptOperatorUnitMoveTo", 59), 2u);
    EXPECT_EQ(g_scriptManager.VariableGet(g_scriptManager.VariableRegister("after")), "");
}

TEST_F(Orders, AttackRefusesAUnitThatCannotAttackAndOrdersNothing) {
    auto owned = std::make_unique<ListeningPlayer>(Server(), 0, SideNeutral);
    // Taken before the pointer is moved into the server; the civilian below needs this player as
    // its owner.
    ListeningPlayer& population = *owned;
    ASSERT_TRUE(Server().PutPlayer(std::move(owned)));
    kaServerUnit& civilian = Place("CivilianMan", population, {40, 70});
    kaServerUnit& turret = Place("Turret", *good, {40, 80});
    LoadOps(R"(<op type="attack"/>)");
    for (kaServerUnit* attacker : {&civilian, &turret}) {
        EXPECT_FALSE(Run(attacker, thug));
        Tick();
        EXPECT_NE(attacker->GetCurrentCommandType(), UnitCommandType::Shoot);
    }
    // A missing attacker or target also makes the action fail, but without a report, unlike the
    // operators in the last test of this file.
    EXPECT_FALSE(Run(soldier, nullptr));
    EXPECT_FALSE(Run(nullptr, thug));
    EXPECT_TRUE(log.Matching(Log::Error, {"[SCRIPT]"}).empty());
}

TEST_F(Orders, EnterSendsTheUnitIntoTheTarget) {
    kaServerUnit& car = Place("WatchCar", *good, {54, 70});
    LoadOps(R"(<op type="enter"/>)");
    EXPECT_TRUE(Run(soldier, &car));
    Tick();
    EXPECT_EQ(soldier->GetCurrentCommandType(), UnitCommandType::Enter);
    // The car stands four cells away, so the soldier has to walk there before it counts as inside.
    EXPECT_TRUE(TickUntil([&] { return car.GetInsideCount() == 1; }));
}

TEST_F(Orders, UseAbilityStartsAReadyAbilityAtOnceAndOnlyThen) {
    kaServerUnit& ranger = Place("SpecialForces", *good, {50, 60});
    svrUnitBaseAbility* emergency = ranger.GetAbility("Emergency");
    ASSERT_NE(emergency, nullptr);
    const UnitCell cellBefore = emergency->GetTargetCell();
    // With use_unit at 1 the ability is that of the target, the ranger. Without the attribute, as
    // in the last script of this test, the local unit is taken.
    LoadOps(
        R"(<op type="use_ability" ability_name="Emergency" use_unit="1" target_unit="-1" target_x="5"/>)");
    EXPECT_TRUE(Run(soldier, &ranger));
    // Checked before any tick: the ability does not wait for the pass over the scheduled events.
    EXPECT_EQ(emergency->state, static_cast<uint32_t>(AbilityState::Active));
    EXPECT_EQ(emergency->GetOwner(), &ranger);
    EXPECT_EQ(emergency->GetTargetCell(), cellBefore) << "one coordinate alone sets no cell";
    const float activeLeft = emergency->activeLeft;
    Tick();
    EXPECT_TRUE(Run(soldier, &ranger));
    // A new start would have put the remaining time back up; it has gone down by the tick in
    // between.
    EXPECT_LT(emergency->activeLeft, activeLeft) << "an active ability is not started again";
    // The action still succeeds with this name, as the result below shows.
    LoadOps(R"(<op type="use_ability" ability_name="Nothing"/>)");
    EXPECT_TRUE(Run(&ranger));
}

TEST_F(Orders, AutostartSwitchesTheUnitsAutomaticAbilitiesAndTellsEveryClient) {
    // Here 2 means the target and -1 means off. The second script leaves both out and so switches
    // the local unit on.
    LoadOps(R"(<op type="set_abilities_autostart" which="2" enable="-1"/>)");
    good->Forget();
    EXPECT_TRUE(Run(soldier, thug));
    EXPECT_FALSE(thug->HasAutoAbilities());
    // The thug is the evil player's, yet the good player is told as well.
    EXPECT_EQ(good->Of(PackUnitAutoAbilities).size(), 1u);
    EXPECT_EQ(evil->Of(PackUnitAutoAbilities).size(), 1u);
    LoadOps(R"(<op type="set_abilities_autostart"/>)");
    EXPECT_TRUE(Run(thug));
    EXPECT_TRUE(thug->HasAutoAbilities());
}

TEST_F(Orders, AMissingUnitIsReportedAndOrdersNothing) {
    struct MissingCase {
        const char* ops;
        bool result;
        std::vector<std::pair<const char*, int>> reports;
    };
    // An operator that needs two units reports each of them, as "enter" does. Only the autostart
    // operator also fails the action. The class names must match the log to the letter, hence the
    // one with a capital S.
    const MissingCase cases[] = {
        {R"(<op type="enter"/>)", true, {{"svrScriptOperatorEnter", 24}, {"svrScriptOperatorEnter", 25}}},
        {R"(<op type="stop_unit"/>)", true, {{"svrScriptOperatorStopUnit", 33}}},
        {R"(<op type="unit_move"/>)",
         true,
         {{"SvrScriptOperatorUnitMove", 32}, {"SvrScriptOperatorUnitMove", 34}}},
        {R"(<op type="unit_moveto"/>)", true, {{"svrScriptOperatorUnitMoveTo", 36}}},
        {R"(<op type="use_ability" ability_name="Emergency"/>)", true, {{"svrScriptOperatorUseAbility", 44}}},
        {R"(<op type="set_abilities_autostart"/>)", false, {{"svrScriptOperatorSetAbilitiesAutostart", 30}}},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.ops);
        LoadOps(c.ops);
        // Comes after loading, so that only reports of the run are counted.
        log.Clear();
        EXPECT_EQ(Run(), c.result);
        for (const auto& [className, line] : c.reports)
            EXPECT_EQ(Reports(className, line), 1u) << line;
        // The total must equal the number of listed reports, so an extra one fails the case too.
        EXPECT_EQ(log.Matching(Log::Error, {"[SCRIPT]"}).size(), c.reports.size());
    }
}

} // namespace
} // namespace Tests
