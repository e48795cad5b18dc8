/*
 * Tests the conditions that belong to no event of their own: players, their kind and values,
 * server limits, unit counts and chance. Most tests load gated probes, change the players, units
 * or server, and call AnyEvent for each round of testing, so an expected count is the number of
 * rounds in which the condition held. State is set after StartWith, because that call creates the
 * server and the players. The last test loads its script directly, since it looks at the loading
 * itself.
 */
#include "Tests/Game/Server/Script/ConditionFixture.h"

#include "Game/Server/Core/svrRandom.h"

namespace Tests {
namespace {

using GameConditions = ConditionTest;

// Player 2 gets zone 3, so "Z3" finds a player although no player has the id 3. "z1" finds none
// although player 1 exists: the letter switches from ids to start positions.
TEST_P(GameConditions, PlayerExistsByIdOrByStartPosition) {
    const Probes probes = {
        {"Population", R"(<condition type="player_exists"/>)", 0},
        {"NoPopulation", R"(<condition type="player_exists" not="1"/>)", 1},
        {"Good", R"(<condition type="player_exists" player_id="1"/>)", 1},
        {"Zone3", R"(<condition type="player_exists" player_id="Z3"/>)", 1},
        {"Zone1", R"(<condition type="player_exists" player_id="z1"/>)", 0},
        {"Ninth", R"(<condition type="player_exists" player_id="9"/>)", 0},
    };
    StartWith(probes, true);
    evil->SetNativeZone(3);
    AnyEvent();
    ExpectFired(probes);
    EXPECT_EQ(log.Matching(Log::Debug, {"Checking for player 3 existence by zone\n"}).size(), 1u);
    EXPECT_EQ(log.Matching(Log::Debug, {"Checking for player 9 existence\n"}).size(), 1u);
    // Population, NoPopulation, Zone1 and Ninth find no player. NoPopulation logs it too, because
    // "not" is applied to the result after the search.
    EXPECT_EQ(log.Matching(Log::Debug, {"Player doesn't exist\n"}).size(), 4u);
}

// Three of the five events have a unit with a real owner, and "AI", "network" and the unknown word
// "human" fit one of them each. NotNetwork therefore holds for the other two. It must not reach 3
// or 4 through the last two events: a missing owner makes the condition false even with "not".
TEST_P(GameConditions, PlayerTypeNamesTheKindOfTheLocalUnitsOwner) {
    const Probes probes = {
        {"AI", R"(<condition type="player_type" player_type="AI"/>)", 1},
        {"Network", R"(<condition type="player_type" player_type="network"/>)", 1},
        {"Dummy", R"(<condition type="player_type" player_type="Dummy"/>)", 0},
        {"Computer", R"(<condition type="player_type" player_type="cp"/>)", 0},
        {"PlainForAnyOtherWord", R"(<condition type="player_type" player_type="human"/>)", 1},
        {"NotNetwork", R"(<condition type="player_type" not="1" player_type="network"/>)", 2},
    };
    StartWith(probes, true);
    RecordingPlayer& spawner = AddPlayer(0, SideNeutral, static_cast<uint32_t>(PlayerType::Spawner));
    RecordingPlayer& remote = AddPlayer(3, SideEvil, static_cast<uint32_t>(PlayerType::Network));
    // The list's type is spelled out because the pointers have different classes and could not be
    // deduced as one.
    for (svrPlayer* owner : std::initializer_list<svrPlayer*>{&spawner, &remote, good})
        AnyEvent(Id(Place("Thug", *owner, {40, 60})));
    // A unit whose owner is no player, and no unit at all.
    kaServerUnit& stray = Place("Soldier", *good, {42, 60});
    stray.SetOwner(20);
    AnyEvent(Id(stray));
    AnyEvent();
    ExpectFired(probes);
    // One record for each probe, although two of the events lack an owner: just one of those two
    // cases is reported from this place.
    EXPECT_EQ(Reports("[SCRIPT]['Game\\Server\\svrScriptConditionPlayerType', line 36, func "
                      "'svrScriptConditionPlayerType::Execute']\n"),
              probes.size());
}

// Player 7 does not exist. His numeric values read as zero, so GhostMoneyIsZero holds against the
// default value, but a side of "0" does not match him. An unknown name such as "luck" reads as
// zero too. The side is compared for equality whatever the operator says: "Evil" asks for "<" and
// still holds for the evil player.
TEST_P(GameConditions, CheckPlayerStatsReadsAPlayersValues) {
    const Probes probes = {
        {"Full", R"(<condition type="check_player_stats" player_id="1" param="cap" value="#max"/>)", 1},
        {"Spawned", R"(<condition type="check_player_stats" player_id="1" param="spawned" optype=">"/>)", 1},
        {"GhostSpawned", R"(<condition type="check_player_stats" player_id="7" param="spawned"/>)", 1},
        {"Evil", R"(<condition type="check_player_stats" player_id="2" param="side" optype="<"
                        value="EVIL"/>)",
         1},
        {"GoodIsNotEvil", R"(<condition type="check_player_stats" player_id="1" param="side" value="evil"/>)",
         0},
        {"GhostSide", R"(<condition type="check_player_stats" player_id="7" param="side" value="0"/>)", 0},
        {"AnySideIsNoSide", R"(<condition type="check_player_stats" player_id="2" param="side"
                                   value="AnySide"/>)",
         0},
        {"Rich", R"(<condition type="check_player_stats" player_id="Z4" param="money" optype=">="
                        value="250.5"/>)",
         1},
        {"Poor", R"(<condition type="check_player_stats" player_id="1" param="money" optype="<"
                        value="250.5"/>)",
         0},
        {"Fed", R"(<condition type="check_player_stats" player_id="1" param="food" value="12"/>)", 1},
        {"MaxCap", R"(<condition type="check_player_stats" player_id="1" param="maxcap" value="8"/>)", 1},
        {"Score", R"(<condition type="check_player_stats" player_id="1" param="scoreabs" value="-3"/>)", 1},
        {"UnknownIsZero", R"(<condition type="check_player_stats" player_id="1" param="luck"/>)", 1},
        {"GhostMoneyIsZero", R"(<condition type="check_player_stats" player_id="7" param="money"/>)", 1},
    };
    StartWith(probes, true);
    // Makes "Z4" mean player 1, so that Rich and Poor look at the same money by two routes.
    good->SetNativeZone(4);
    // Cap and maximum are equal, which is what "#max" in the probe Full compares.
    good->SetCap(8);
    good->SetMaxCap(8);
    // The amount equals the probes' value exactly, and 250.5 has no rounding error in a float. So
    // ">=" must hold and "<" must not.
    good->SetMoney(250.5f);
    good->SetFood(12);
    good->SetScoreAbs(-3);
    AnyEvent();
    ExpectFired(probes);
}

// Both events test all four probes, so a count of 1 means that the answer changed between them. An
// unknown name such as "weather" is false.
TEST_P(GameConditions, CheckServerStatsAsksTheServersLimits) {
    const Probes probes = {
        {"TimeLimit", R"(<condition type="check_server_stats" stat_type="TIME_LIMIT"/>)", 1},
        {"PointsLimit", R"(<condition type="check_server_stats" stat_type="points_limit"/>)", 0},
        {"Heroes", R"(<condition type="check_server_stats" stat_type="Heroes"/>)", 1},
        {"Unknown", R"(<condition type="check_server_stats" stat_type="weather"/>)", 0},
    };
    StartWith(probes, true);
    Server().SetTimeLimit(1);
    // 120 ticks of 0.5 s make 60 s. The second event comes one tick later, at 60.5 s, and
    // TimeLimit may hold in just one of the two, which pins the limit to this boundary.
    Tick(120, 0.5);
    AnyEvent();
    // Switched on after the first event, so Heroes can hold in the second alone.
    Server().SetHeroes(true);
    Tick(1, 0.5);
    AnyEvent();
    ExpectFired(probes);
}

// The four units give 2 soldiers, 3 good units and 1 unit of player 2. ZoneOfPlayer2 asks for
// fewer than 1 and fails with exactly 1. An unknown area is no error and no empty set: it counts
// the whole map, hence 4.
TEST_P(GameConditions, SideUnitCountCountsTheMatchingUnitsOfTheMapOrOfAnArea) {
    // GoodStart spans the cells (16, 56) to (44, 72): its start cell counts, its end cell does not.
    const Probes probes = {
        {"NoTanks", R"(<condition type="side_unit_count" unit_type="Tank"/>)", 1},
        {"TwoSoldiers", R"(<condition type="side_unit_count" unit_type="Soldier" unit_count="2"
                               player_id="AnyPlayer"/>)",
         1},
        {"GoodsThree", R"(<condition type="side_unit_count" unit_side="good" optype=">=" unit_count="3"/>)",
         1},
        {"Player2", R"(<condition type="side_unit_count" player_id="2" unit_count="1"/>)", 1},
        {"ZoneOfPlayer2", R"(<condition type="side_unit_count" player_id="Z5" optype="<" unit_count="1"/>)",
         0},
        {"InGoodStart", R"(<condition type="side_unit_count" area="GoodStart" unit_count="1"/>)", 1},
        {"HumanoidsInGoodStart", R"(<condition type="side_unit_count" unit_type="AnyHumanoid" area="GoodStart"
                                        optype=">" unit_count="1"/>)",
         0},
        {"UnknownAreaIsTheMap", R"(<condition type="side_unit_count" area="Nowhere" unit_count="4"/>)", 1},
    };
    StartWith(probes, true);
    evil->SetNativeZone(5);
    // These two cells are the opposite corners of GoodStart. The soldier on the start cell counts
    // and the nurse on the end cell does not, so InGoodStart finds 1 and the humanoid probe, which
    // wants more than 1, fails.
    Place("Soldier", *good, {16, 56});
    Place("Nurse", *good, {44, 72});
    Place("Soldier", *evil, {60, 60});
    Place("WatchCar", *good, {80, 80});
    AnyEvent();
    ExpectFired(probes);
}

// The condition holds when the draw is not above the percent, so the number is no percentage:
// 32767 holds for each draw and -1 for none. 100 covers 101 of 32768 values, about 0.3 percent or
// one hit in 400 events, and 16383 covers exactly half.
TEST_P(GameConditions, ChanceComparesThePercentWithARawDrawOf0To32767) {
    // Must stay in the order of the probes below, because both are read with the same index.
    const int32_t percents[] = {32767, -1, 100, 16383};
    const Probes probes = {
        {"Always", R"(<condition type="chance" percent="32767"/>)", 0},
        {"Never", R"(<condition type="chance" percent="-1"/>)", 0},
        {"Hundred", R"(<condition type="chance" percent="100"/>)", 0},
        {"Half", R"(<condition type="chance" percent="16383"/>)", 0},
    };
    StartWith(probes, true);
    // Stays below the 1000 shots of a probe trigger, so "Always" cannot run out.
    constexpr int kEvents = 400;
    // Each event draws once for each probe, in the script's order.
    svrRandom::Seed(7);
    // The expected counts come from the same seed and the same order of draws, events outside and
    // probes inside. Swapping the loops would give the draws to the wrong probes.
    std::vector<int32_t> expected(probes.size());
    for (int event = 0; event < kEvents; ++event)
        for (size_t i = 0; i < probes.size(); ++i)
            expected[i] += svrRandom::Next() <= percents[i] ? 1 : 0;
    // The first loop has used up the sequence, so it is started again. No Tick runs between the
    // events, which leaves the draws to the probes.
    svrRandom::Seed(7);
    for (int event = 0; event < kEvents; ++event)
        AnyEvent();
    for (size_t i = 0; i < probes.size(); ++i)
        EXPECT_EQ(Fired(probes[i].name), expected[i]) << probes[i].name;
    EXPECT_EQ(Fired("Always"), kEvents);
    EXPECT_EQ(Fired("Never"), 0);
    // The limits are wide: about 1 hit against fewer than 8, and about 200 against more than 133.
    EXPECT_LT(Fired("Hundred"), kEvents / 50);
    EXPECT_GT(Fired("Half"), kEvents / 3);
}

TEST_P(GameConditions, LoadingAChanceReseedsTheServersGeneratorFromTheGameTime) {
    // A known state to start from, which loading the script has to replace.
    svrRandom::Seed(99);
    // Loaded without StartWith, which would go on to add players and start the game before the
    // test could draw.
    ASSERT_NE(GetParam() == ScriptForm::Xml ? LoadXmlMission(R"(<script><action name="Nothing"/>
                                      <trigger name="Coin" action="Nothing">
                                          <condition type="chance" percent="1"/></trigger></script>)")
                                            : LoadTextMission(R"(on(chance("1")){})"),
              nullptr);
    const int32_t drawn = svrRandom::Next();
    // Seeds with the total game time in milliseconds, cut to a whole number. No tick has run since
    // the load, so the time is unchanged, and an equal first draw shows that loading used the same
    // seed.
    svrRandom::Seed(static_cast<uint32_t>(Server().GetGameTimer().GetTotal() * 1000.0));
    EXPECT_EQ(drawn, svrRandom::Next());
}

SC_CONDITION_FORMS(GameConditions);

} // namespace
} // namespace Tests
