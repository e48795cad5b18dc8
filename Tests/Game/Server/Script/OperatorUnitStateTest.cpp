/*
 * Runs script operators that act on units and checks what they do to a soldier of the good player
 * and a thug of the evil one. A test loads operators into one action, runs it with these units as
 * the event's local and target units, then reads the answer, the units' values, the packets a
 * player heard and the error log. Units, packet records and log last for the whole test, so later
 * steps build on earlier ones unless a record is cleared. Deaths and unit changes finish only in
 * Tick(), so checks before and after it are not interchangeable.
 */
#include "Game/Common/Catalogues/kaItemTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Game/Server/Script/OperatorTest.h"

#include <optional>

namespace Tests {
namespace {

// A good soldier (hp 100, spirit 60, armour 2, damage 8, view 9) and an evil thug.
class UnitState : public OperatorTest {
protected:
    // Forget() comes last, so that the tests count only packets sent after both units stand on the
    // map.
    void SetUp() override {
        soldier = &Place("Soldier", *good, {50, 70});
        thug = &Place("Thug", *evil, {70, 70});
        good->Forget();
    }
    // The attribute packets that the good player heard, as (kind, value).
    std::vector<std::pair<uint8_t, float>> Attributes() {
        // Reads each packet in wire order: the unit id as 32 bits, the kind as one byte, then the
        // value as a float. A packet about another unit fails the id check, so a test may use this
        // only while the soldier alone changes.
        std::vector<std::pair<uint8_t, float>> found;
        for (const kaNetPacket& packet : good->Of(PackUnitAttribute)) {
            kaNetPacket in = AsReceived(packet);
            EXPECT_EQ(in.ReadU32(), soldier->GetId());
            const uint8_t kind = in.ReadU8();
            found.push_back({kind, in.ReadFloat()});
        }
        // Emptying the record makes each call return only what was sent since the last one, which
        // the loops over cases depend on.
        good->Forget();
        return found;
    }
    // The type word of the item in that slot, or an empty text when GetItem() returns null, so
    // that a test can compare whole rows of slots, free ones included.
    std::string Item(uint32_t slot) const {
        const kaBaseItem* item = soldier->GetItem(slot);
        return item ? item->GetTemplate().typeWord : "";
    }

    // A tick can remove or replace the unit behind these pointers. Tests that tick therefore take
    // the id first and look the unit up again afterwards.
    kaServerUnit* soldier = nullptr;
    kaServerUnit* thug = nullptr;
};

using Attribute = std::pair<uint8_t, float>;

// The packet carries the new value after the floor at zero but before the unit's own limits.
// Armour 2 with -5 is sent and kept as 0, whereas spirit 150 is sent as 150 while the unit keeps
// 100.
TEST_F(UnitState, ChangeUnitStatsAnnouncesThenSetsEachValueNeverBelowZero) {
    // An empty `sent` means that no packet may go out. `value` is the getter that is called on the
    // soldier after the run and compared with `expected`.
    struct StatCase {
        const char* ops;
        std::optional<Attribute> sent;
        float (kaServerUnit::*value)() const;
        float expected;
    };
    // Start values that make the relative cases telling: health 40 with -30 gives 10, and speed 3
    // with -5 would give -2 and so has to stop at 0.
    soldier->SetSpeed(3);
    soldier->SetHealth(40);
    // The order matters, because one soldier goes through all the cases. Strength starts at 8,
    // goes to 10 with +2, and "#cur" then adds the current 10 to make 20. The last two cases
    // expect health 100 because the second case set it to the maximum. For viewrange "#max" counts
    // as 0.
    const StatCase cases[] = {
        {R"(param="hp" value="-30")", Attribute{0, 10}, &kaServerUnit::GetHealth, 10},
        {R"(param="hp" value="#max" abs="1")", Attribute{0, 100}, &kaServerUnit::GetHealth, 100},
        {R"(param="armor" value="-5")", Attribute{5, 0}, &kaServerUnit::GetArmor, 0},
        {R"(param="spirit" value="150" abs="1")", Attribute{4, 150}, &kaServerUnit::GetSpirit, 100},
        {R"(param="spirit" value="-20" abs="1")", Attribute{4, 0}, &kaServerUnit::GetSpirit, 0},
        {R"(param="speed" value="-5")", Attribute{6, 0}, &kaServerUnit::GetSpeed, 0},
        {R"(param="exp" value="5")", Attribute{3, 5}, &kaServerUnit::GetExperience, 5},
        {R"(param="strength" value="2")", Attribute{1, 10}, &kaServerUnit::GetDamage, 10},
        {R"(param="attspeed" value="500" abs="1")", Attribute{2, 500}, &kaServerUnit::GetAttackTime, 500},
        {R"(param="viewrange" value="-2.5")", Attribute{8, 6.5f}, &kaServerUnit::GetViewRange, 6.5f},
        {R"(param="strength" value="#cur")", Attribute{1, 20}, &kaServerUnit::GetDamage, 20},
        {R"(param="viewrange" value="#max" abs="1")", Attribute{8, 0}, &kaServerUnit::GetViewRange, 0},
        {R"(param="hitpoints" value="5")", std::nullopt, &kaServerUnit::GetHealth, 100},
        {R"(value="5")", std::nullopt, &kaServerUnit::GetHealth, 100},
    };
    // Each pass loads a new action but keeps the soldier, with whatever the earlier cases left in
    // its values.
    for (const StatCase& c : cases) {
        SCOPED_TRACE(c.ops);
        LoadOps(std::string(R"(<op type="change_unit_stats" )") + c.ops + "/>");
        log.Clear();
        EXPECT_TRUE(Run(soldier));
        EXPECT_EQ(Attributes(), c.sent ? std::vector<Attribute>{*c.sent} : std::vector<Attribute>{});
        EXPECT_FLOAT_EQ((soldier->*c.value)(), c.expected);
    }
}

// Both cases give the same warning, with the stat's word as its text: "hitpoints" is no stat at
// all, and "spirit" is one that the car lacks. Neither stops the action, so Run() still answers
// true.
TEST_F(UnitState, AnUnknownStatAndTheSpiritOfAUnitWithoutAreWarnings) {
    kaServerUnit& car = Place("WatchCar", *good, {40, 70});
    LoadOps(R"(<op type="change_unit_stats" param="hitpoints" value="5"/>)");
    EXPECT_TRUE(Run(soldier));
    LoadOps(R"(<op type="change_unit_stats" param="spirit" value="5"/>)");
    EXPECT_TRUE(Run(&car));
    for (const char* stat : {"hitpoints", "spirit"})
        EXPECT_EQ(log.Matching(Log::Error,
                               {"[SCRIPT]['Game\\Server\\svrScriptOperatorChangeUnitStats', line 149, func "
                                "'svrScriptOperatorChangeUnitStats::Execute']\n[WARNING 'Unknown unit "
                                "parameter specified']\n" +
                                std::string(stat) + "\n[/WARNING]\n"})
                      .size(),
                  1u)
            << stat;
}

// Health 100 with -500 ends below zero, which starts a death instead of announcing a value. The
// hint after it still reaches the owner, so the dying unit remains the event's local unit for the
// rest of the action, unlike after kill_unit.
TEST_F(UnitState, HitPointsThatFallToZeroKillTheUnitWithoutAnAttributePacket) {
    LoadOps(R"(<op type="change_unit_stats" param="hp" value="-500"/><op type="hint" msgid="3" toall="0"/>)");
    EXPECT_TRUE(Run(soldier));
    EXPECT_TRUE(soldier->IsDying());
    EXPECT_EQ(good->Of(PackMessage).size(), 1u) << "the local unit stays in the event";
    EXPECT_TRUE(Attributes().empty());
    // Taken before the tick, because the pass removes the unit and only its id can then show that
    // it is gone.
    const uint32_t id = soldier->GetId();
    Tick();
    EXPECT_EQ(Unit(id), nullptr);
}

// The trigger has to fire inside Run(), since the message is checked before any tick. A hint with
// toall="0" goes to the owner of the local unit, so message 4 reaching the evil player shows that
// the dead thug was the nested event's local unit.
TEST_F(UnitState, AScriptedDeathRunsTheKilledEventAtOnceWithTheDeadUnitAsTheLocalUnit) {
    for (const char* death : {R"(<op type="kill_unit" which="2"/>)",
                              R"(<op type="change_unit_stats" param="hp" value="-1000"/>)"}) {
        SCOPED_TRACE(death);
        kaServerUnit& victim = Place("Thug", *evil, {60, 60});
        LoadScript(std::string(R"(<action name="Run">)") + death + R"(</action>
            <action name="Mourn"><op type="hint" msgid="4" toall="0"/></action>
            <trigger name="Dead" action="Mourn"><condition type="killed" unit_type="Thug"/></trigger>)");
        evil->Forget();
        // The victim is passed in both roles because kill_unit with which="2" takes the target
        // unit while change_unit_stats works on the local one.
        EXPECT_TRUE(Run(&victim, &victim));
        EXPECT_EQ(evil->Messages(), std::vector<uint32_t>{4}) << "to the dead unit's owner";
        EXPECT_TRUE(victim.IsDying());
        // Lets the pass take the dead thug away before the next case places another on the same
        // spot.
        Tick();
    }
}

// Unlike change_unit_stats, this operator has no floor: strength 8 with -10 is sent and kept as
// -2, and health -5 does not kill. Spirit is still held at 100 by the unit although 150 is sent.
TEST_F(UnitState, StatSetsOrMovesAValueByItsKindWithoutBoundOrDeath) {
    struct ParamCase {
        const char* ops;
        Attribute sent;
        float (kaServerUnit::*value)() const;
        float expected;
    };
    // With both attributes present, change_to is applied first and change_by then moves the
    // result: 100 - 10 = 90, sent as one packet.
    const ParamCase cases[] = {
        {R"(stat="experience" change_by="5")", {3, 5}, &kaServerUnit::GetExperience, 5},
        {R"(stat="hp" change_to="100" change_by="-10")", {0, 90}, &kaServerUnit::GetHealth, 90},
        {R"(stat="hp" change_to="-5")", {0, -5}, &kaServerUnit::GetHealth, -5},
        {R"(stat="spirit" change_to="150")", {4, 150}, &kaServerUnit::GetSpirit, 100},
        {R"(stat="strength" change_by="-10")", {1, -2}, &kaServerUnit::GetDamage, -2},
        {R"(stat="armor" change_to="7")", {5, 7}, &kaServerUnit::GetArmor, 7},
        {R"(stat="attspeed" change_to="250")", {2, 250}, &kaServerUnit::GetAttackTime, 250},
    };
    for (const ParamCase& c : cases) {
        SCOPED_TRACE(c.ops);
        LoadOps(std::string(R"(<op type="stat" )") + c.ops + "/>");
        EXPECT_TRUE(Run(soldier));
        EXPECT_EQ(Attributes(), std::vector<Attribute>{c.sent});
        EXPECT_FLOAT_EQ((soldier->*c.value)(), c.expected);
    }
    // Health was set to -5 among the cases above, and no later case raised it, so this shows that
    // the operator leaves the unit alive.
    EXPECT_FALSE(soldier->IsDying());
    // Words outside this operator's own list make the load fail and drop the whole action. "exp"
    // and "speed" are known to change_unit_stats but not here, and "HP" shows that case counts.
    for (const char* word : {"exp", "speed", "HP"}) {
        LoadScript(std::string(R"(<action name="Run"><op type="stat" stat=")") + word + R"("/></action>)");
        EXPECT_EQ(g_scriptManager.FindAction("Run"), nullptr) << word;
    }
}

// The first operator kills the thug and empties the target role, so the second finds no unit and
// reports it. The third has no `which` and takes the local unit, which leaves stop_unit with
// nothing to stop. None of these reports ends the action.
TEST_F(UnitState, KillUnitRunsNowClearsTheUnitsRoleAndRemovesItAtThePass) {
    LoadOps(R"(<op type="kill_unit" which="2"/><op type="kill_unit" which="2"/><op type="kill_unit"/>
        <op type="stop_unit"/>)");
    const uint32_t thugId = thug->GetId();
    const uint32_t soldierId = soldier->GetId();
    EXPECT_TRUE(Run(soldier, thug));
    EXPECT_EQ(Reports("svrScriptOperatorKillUnit", 32), 1u) << "the second found no target";
    EXPECT_EQ(Reports("svrScriptOperatorStopUnit", 33), 1u) << "the local unit is cleared too";
    EXPECT_TRUE(thug->IsDying());
    // A killed unit can still be looked up until the pass, so code that runs between the kill and
    // the tick must expect to meet it.
    EXPECT_NE(Unit(thugId), nullptr);
    Tick();
    EXPECT_EQ(Unit(thugId), nullptr);
    EXPECT_EQ(Unit(soldierId), nullptr);
}

TEST_F(UnitState, ChangeUnitGivesTheUnitANewTemplateOrOwnerAtThePass) {
    // Player 0 is added first because the second change below falls back on that owner, and a
    // change to a player who does not exist stops the action.
    auto owned = std::make_unique<ListeningPlayer>(Server(), 0, SideNeutral);
    ASSERT_TRUE(Server().PutPlayer(std::move(owned)));
    const int32_t id = static_cast<int32_t>(soldier->GetId());
    LoadOps(R"(<op type="change_unit" unit_type="SpecialForces" player_id="#same"/>)");
    EXPECT_TRUE(Run(soldier));
    // Run() only asks for the change. The unit keeps its old template until the tick and then
    // appears with the new one under the same id, with "#same" keeping owner 1.
    EXPECT_EQ(Server().GetUnit(id)->GetTemplate()->name, "Soldier");
    Tick();
    ASSERT_NE(Server().GetUnit(id), nullptr);
    EXPECT_EQ(Server().GetUnit(id)->GetTemplate()->name, "SpecialForces");
    EXPECT_EQ(Server().GetUnit(id)->GetOwner(), 1);
    LoadOps(R"(<op type="change_unit"/>)");
    EXPECT_TRUE(Run(Server().GetUnit(id)));
    Tick();
    ASSERT_NE(Server().GetUnit(id), nullptr);
    EXPECT_EQ(Server().GetUnit(id)->GetOwner(), 0) << "the default player id names the population";
}

// Both failures make Run() answer false, but they differ in the log: an unknown player, here 9,
// passes without a script error, while a missing target unit is reported.
TEST_F(UnitState, ChangeUnitStopsTheActionWithoutAUnitOrAPlayer) {
    LoadOps(R"(<op type="change_unit" player_id="9"/>)");
    EXPECT_FALSE(Run(soldier));
    EXPECT_TRUE(log.Matching(Log::Error, {"[SCRIPT]"}).empty());
    LoadOps(R"(<op type="change_unit" which="2"/>)");
    EXPECT_FALSE(Run(soldier));
    EXPECT_EQ(Reports("svrScriptOperatorChangeUnit", 64), 1u);
}

// Names that the catalogues do not hold, here "Nothing", are passed over without stopping the
// action. The fourth Medkit finds no free slot, so five add_item operators lead to just three
// packets.
TEST_F(UnitState, InfluencesAndItemsComeFromTheirCatalogues) {
    LoadOps(
        R"(<op type="add_influence" influence_name="Bless"/><op type="add_influence" influence_name="WarCry" use_unit="1"/>
        <op type="add_influence" influence_name="Nothing"/>
        <op type="add_item" item_type="Medkit"/><op type="add_item" item_type="Stimulant"/>
        <op type="add_item" item_type="Medkit"/><op type="add_item" item_type="Medkit"/>
        <op type="add_item" item_type="Nothing"/>)");
    EXPECT_TRUE(Run(soldier, thug));
    EXPECT_TRUE(soldier->HasInfluence("Bless"));
    EXPECT_FALSE(soldier->HasInfluence("WarCry"));
    EXPECT_TRUE(thug->HasInfluence("WarCry"));
    EXPECT_EQ((std::vector<std::string>{Item(0), Item(1), Item(2), Item(3)}),
              (std::vector<std::string>{"Medkit", "Stimulant", "Medkit", ""}))
        << "a soldier carries three";
    EXPECT_EQ(good->Of(PackUnitItemAdd).size(), 3u);
    // Medkits lie in slots 0 and 2. Removing one empties slot 2 and leaves slot 0, so the search
    // has to prefer the highest slot.
    LoadOps(R"(<op type="remove_item" item_type="Medkit"/>)");
    EXPECT_TRUE(Run(soldier));
    EXPECT_EQ((std::vector<std::string>{Item(0), Item(1), Item(2)}),
              (std::vector<std::string>{"Medkit", "Stimulant", ""}))
        << "the last slot that holds one";
    EXPECT_EQ(good->Of(PackUnitItemRemove).size(), 1u);
}

// A change reads the leading integer of the old text: "12x" counts as 12, the change without
// operands keeps it, and MUL by 3 gives 36. A variable not yet set starts at 0, so `y` becomes 1.
// Both unit="1" and unit="7" choose the target unit.
TEST_F(UnitState, UnitVariablesLiveOnTheChosenUnit) {
    LoadOps(R"(<op type="unit_set_var" name="x" value="12x"/><op type="unit_change_var" name="x"/>
        <op type="unit_change_var" name="x" optype="MUL" value="3"/>
        <op type="unit_change_var" name="y" value="1" unit="1"/><op type="unit_set_var" name="z" value="a" unit="7"/>)");
    EXPECT_TRUE(Run(soldier, thug));
    EXPECT_EQ(soldier->GetVar("x"), "36");
    EXPECT_EQ(thug->GetVar("y"), "1");
    EXPECT_EQ(thug->GetVar("z"), "a");
    EXPECT_EQ(soldier->GetVar("y"), "");
}

// Run() gets no units here. `result` tells whether the operator lets the action go on: the first
// five report the missing unit and answer true, the last three report it and answer false.
TEST_F(UnitState, AMissingUnitIsReportedAsEachOperatorSays) {
    struct MissingCase {
        const char* ops;
        bool result;
        const char* className;
        int line;
    };
    const MissingCase cases[] = {
        {R"(<op type="kill_unit"/>)", true, "svrScriptOperatorKillUnit", 32},
        {R"(<op type="change_unit_stats" param="hp"/>)", true, "svrScriptOperatorChangeUnitStats", 51},
        {R"(<op type="stat" stat="hp"/>)", true, "svrScriptOperatorUnitParam", 88},
        {R"(<op type="add_influence" influence_name="Bless" use_unit="1"/>)", true,
         "svrScriptOperatorAddInfluence", 36},
        {R"(<op type="add_item" item_type="Medkit"/>)", true, "svrScriptOperatorAddItem", 34},
        {R"(<op type="remove_item" item_type="Medkit"/>)", false, "svrScriptOperatorRemoveItem", 25},
        {R"(<op type="unit_set_var" name="v"/>)", false, "svrScriptOperatorUnitSetVar", 41},
        {R"(<op type="unit_change_var" name="v" unit="1"/>)", false, "svrScriptOperatorUnitChangeVar", 81},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.ops);
        LoadOps(c.ops);
        // Leaves only what Run() itself writes, so that the count of 1 cannot include a report
        // from loading.
        log.Clear();
        EXPECT_EQ(Run(), c.result);
        EXPECT_EQ(Reports(c.className, c.line), 1u);
    }
}

// No Run() is needed, as these reports come from loading alone. A "%=" with the value "0" is
// refused there too, and its action is dropped rather than left to fail when it runs.
TEST_F(UnitState, UnitVariableNamesAndOperandsAreCheckedAsTheyLoad) {
    LoadOps(R"(<op type="unit_set_var"/><op type="unit_change_var"/>)");
    EXPECT_EQ(Reports("svrScriptOperatorUnitSetVar", 22), 1u);
    EXPECT_EQ(Reports("svrScriptOperatorUnitChangeVar", 25), 1u);
    LoadScript(R"(<action name="Run"><op type="unit_change_var" name="v" optype="%=" value="0"/></action>)");
    EXPECT_EQ(g_scriptManager.FindAction("Run"), nullptr);
    EXPECT_EQ(Reports("svrScriptOperatorUnitChangeVar", 58), 1u);
}

} // namespace
} // namespace Tests
