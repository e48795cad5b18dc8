/*
 * Runs the script operators that act on players and checks three traces of them: the player's own
 * values, the calls that reach the client, and the packets it receives. A test loads its operators
 * as one action, runs it and reads the result, so several runs in a test build on the same
 * players. Operators name a player by slot, such as "3", or by native zone, such as "Z2", and the
 * fixture sets the zones for that. The end of the game shows only after a server tick.
 */
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Game/Server/Script/OperatorTest.h"
#include "Tests/Game/Server/Script/StatisticsFields.h"

namespace Tests {
namespace {

// Stands for a network player: it keeps what the script hands it and fills its statistics at the end.
class ClientPlayer : public ListeningPlayer {
public:
    // Serves both lists below. A state change carries no primary flag, so its entries hold false
    // there.
    struct Objective {
        bool primary;
        uint32_t id, info;
        uint8_t state;
        friend bool operator==(const Objective&, const Objective&) = default;
    };

    ClientPlayer(svrServer& server, uint8_t id, uint8_t side) : ListeningPlayer(server, id, side) {}

    uint32_t GetPlayerType() const override { return static_cast<uint32_t>(PlayerType::Network); }
    void AddObjective(bool, bool primary, uint32_t id, uint32_t info, uint8_t state) override {
        added.push_back({primary, id, info, state});
    }
    void SetObjectiveState(uint32_t id, uint8_t state, uint32_t info) override {
        set.push_back({false, id, info, state});
    }
    void SetClientTimer(int32_t seconds) override { timers.push_back(seconds); }
    // Each count its place in the record, from 1.
    void SubmitStatistics() override {
        // The number runs on over the whole record: the counts take 1 to 21, the game time stands
        // in place 22 as a float, and the scores take 23 to 28. A field sent out of order
        // therefore shows up as a wrong number.
        PlayerStatistics& s = statistics;
        uint32_t n = 0;
        for (uint32_t* count : StatisticsCounts(s))
            *count = ++n;
        s.gameTime = 95.5f;
        ++n;
        for (uint32_t* count : StatisticsScores(s))
            *count = ++n;
    }

    std::vector<Objective> added, set;
    std::vector<int32_t> timers;
};

// The good and evil listeners in slots 1 and 2, and a client of the evil side in slot 3 with start 2.
class Players : public OperatorTest {
protected:
    // The server takes ownership of the client, so the raw pointer is taken before the move. With
    // these zones "Z1" names evil and "Z2" the client, while good keeps its unset zone.
    void SetUp() override {
        auto owned = std::make_unique<ClientPlayer>(Server(), 3, SideEvil);
        client = owned.get();
        ASSERT_TRUE(Server().PutPlayer(std::move(owned)));
        client->SetNativeZone(2);
        evil->SetNativeZone(1);
    }

    ClientPlayer* client = nullptr;
};

TEST_F(Players, ChangePlayerStatsSetsOrMovesAResourceNeverBelowZero) {
    struct ResourceCase {
        const char* ops;
        float (svrPlayer::*value)() const;
        float expected;
    };
    // The cases share one player and depend on their order. Money goes 300 - 500, held at 0, then
    // is set to 250, stays there on a change of 0, and is set to 0 by abs. Food starts at 200, so
    // +50 gives 250 and -300 stops at 0.
    good->SetMoney(300);
    const ResourceCase cases[] = {
        {R"(param="money" value="-500")", &svrPlayer::GetMoney, 0},
        {R"(param="money" value="250" abs="1")", &svrPlayer::GetMoney, 250},
        {R"(param="money" value="0")", &svrPlayer::GetMoney, 250},
        {R"(param="money" value="0" abs="1")", &svrPlayer::GetMoney, 0},
        {R"(param="food" value="50")", &svrPlayer::GetFood, 250},
        {R"(param="food" value="-300")", &svrPlayer::GetFood, 0},
        {R"(param="spiritmul" value="2" abs="0")", &svrPlayer::GetSpiritMul, 2},
        {R"(param="foodmul" value="3")", &svrPlayer::GetFoodMul, 3},
        {R"(param="spirit" value="30")", &svrPlayer::GetSpirit, 50},
        {R"(param="" value="30")", &svrPlayer::GetMoney, 0},
    };
    for (const ResourceCase& c : cases) {
        SCOPED_TRACE(c.ops);
        LoadOps(std::string(R"(<op type="change_player_stats" player_id="1" )") + c.ops + "/>");
        EXPECT_TRUE(Run());
        EXPECT_FLOAT_EQ((good->*c.value)(), c.expected);
    }
}

TEST_F(Players, ThePopulationCapacityIsAWholeNumber) {
    struct CapCase {
        const char* ops;
        int32_t expected;
    };
    // Each case starts from the last result: 10 + 5 = 15, then 2.7 is set as 2, then 2 - 20 is
    // held at 0, and 0 + 9.9 gives 9. The fraction is dropped, not rounded.
    for (const CapCase c : {CapCase{R"(value="5")", 15}, CapCase{R"(value="2.7" abs="1")", 2},
                            CapCase{R"(value="-20")", 0}, CapCase{R"(value="9.9")", 9}}) {
        SCOPED_TRACE(c.ops);
        LoadOps(std::string(R"(<op type="change_player_stats" player_id="1" param="cap" )") + c.ops + "/>");
        EXPECT_TRUE(Run());
        EXPECT_EQ(good->GetMaxCap(), c.expected);
    }
}

TEST_F(Players, AScoreIsAlwaysAddedAndAnnouncedToEveryClient) {
    // Despite abs="1" the value is added, and it loses its fraction on each run: 2 + 2 = 4, where
    // a sum of 5.8 would have given 5. Good hears both changes though the score is the client's.
    LoadOps(R"(<op type="change_player_stats" player_id="Z2" param="score" value="2.9" abs="1"/>)");
    EXPECT_TRUE(Run());
    EXPECT_TRUE(Run());
    EXPECT_EQ(client->GetScoreAbs(), 4);
    EXPECT_EQ(good->Of(PackSideScores).size(), 2u);
}

TEST_F(Players, RecalcScoresCountsEachSidesLivingUnits) {
    Place("Thug", *client, {50, 70});
    Place("Thug", *client, {52, 70});
    LoadOps(R"(<op type="recalc_scores"/>)");
    // Forgetting comes after the placing and loading, so that only packets of the run are counted.
    good->Forget();
    EXPECT_TRUE(Run());
    EXPECT_EQ(good->Of(PackSideScores).size(), 2u)
        << "the evil side's units, then its bonus: the good side has none";
}

TEST_F(Players, SpecialUnitsAndTimersGoToTheNamedPlayer) {
    // A status of 3 reads back as 1. The last two operators name a slot without a player: they
    // change nothing, and the action still succeeds.
    LoadOps(R"(<op type="change_specstatus" player_id="2" status="3"/>
        <op type="change_widowzone" player_id="Z1" sx="10" sz="20" ex="30" ez="40"/>
        <op type="set_timer" player="3" time="90" action="Nothing" trigger="Nobody"/>
        <op type="set_timer" player="9"/><op type="change_specstatus" player_id="9" status="1"/>)");
    EXPECT_TRUE(Run());
    EXPECT_EQ(evil->GetSpecStatus(), 1);
    UnitCell a, b;
    evil->GetWidowZone(a, b);
    EXPECT_EQ(a, (UnitCell{10, 20}));
    EXPECT_EQ(b, (UnitCell{30, 40}));
    EXPECT_EQ(client->timers, (std::vector<int32_t>{90}));
}

TEST_F(Players, ObjectivesGoToEveryPlayerOrToTheOneNamed) {
    using O = ClientPlayer::Objective;
    // Objective 9 goes to slot 2 alone, so the client must not see it. The state is kept in one
    // byte, so done="300" arrives as 300 - 256 = 44, and without new_info_id the info is 0.
    LoadOps(R"(<op type="add_objective" id="5" primary="1" info_id="6"/>
        <op type="add_objective" id="7" info_id="8" done="2" toall="0" player_id="3"/>
        <op type="add_objective" id="9" toall="0" player_id="2"/>
        <op type="set_objective" msgid="5" done="1" new_info_id="11"/>
        <op type="set_objective" msgid="7" done="300" toall="0" player_id="3"/>)");
    EXPECT_TRUE(Run());
    EXPECT_EQ(client->added, (std::vector<O>{{true, 5, 6, 0}, {false, 7, 8, 2}}));
    EXPECT_EQ(client->set, (std::vector<O>{{false, 5, 11, 1}, {false, 7, 0, 44}}));
}

TEST_F(Players, AnObjectiveWithoutAnIdIsReportedAndGoesNowhere) {
    LoadOps(R"(<op type="add_objective"/><op type="set_objective"/>)");
    EXPECT_TRUE(Run());
    EXPECT_EQ(Reports("svrScriptOperatorAddObjective", 63), 1u);
    EXPECT_EQ(Reports("svrScriptOperatorSetObjective", 59), 1u);
    EXPECT_TRUE(client->added.empty());
    EXPECT_TRUE(client->set.empty());
}

TEST_F(Players, GameOverTellsTheOnePlayerItsStatisticsAndResultThenEndsTheGame) {
    LoadOps(R"(<op type="game_over" win="1" player_id="Z2"/>)");
    EXPECT_TRUE(Run());
    // The expected frame repeats the numbering of SubmitStatistics, with the float in place of 22.
    // Its size is 28 fields of 4 bytes plus a 4-byte header, 116.
    FrameBytes statistics;
    for (uint32_t i = 1; i <= 21; ++i)
        statistics.U32(i);
    statistics.F32(95.5f);
    for (uint32_t i = 23; i <= 28; ++i)
        statistics.U32(i);
    EXPECT_EQ(Frames(*client, PackGameStatistics),
              (std::vector<std::vector<uint8_t>>{statistics.Frame(PackGameStatistics)}));
    EXPECT_EQ(statistics.Frame(PackGameStatistics).size(), 116u);
    EXPECT_EQ(
        Frames(*client, PackGameOverText),
        (std::vector<std::vector<uint8_t>>{FrameBytes().Text("test.xml").U8(1).Frame(PackGameOverText)}));
    EXPECT_EQ(client->Types(), (std::vector<PacketType>{PackGameStatistics, PackGameOverText}));
    EXPECT_TRUE(good->Of(PackGameOverText).empty());
    EXPECT_EQ(log.Matching(Log::Info, {"Player 3 () with native zone 2 : Win <SPCH>\n"}).size(), 1u);
    EXPECT_FALSE(Server().IsGameOver());
    Tick();
    EXPECT_TRUE(Server().IsGameOver());
}

TEST_F(Players, GameOverByDefaultIsTheFirstHumanPlayersLoss) {
    struct EndCase {
        const char* ops;
        ListeningPlayer* told;
        uint8_t win;
        const char* logged;
        bool ends;
    };
    // A win of 256 counts as a loss, as its low byte is 0. The case that ends the game must stay
    // last, because the earlier ones expect a server that is still running. Good was given no
    // native zone, so its log shows the largest 32-bit number.
    const EndCase cases[] = {
        {R"(<op type="game_over" win="256" player_id="2" stop_server="0"/>)", evil, 0,
         "Player 2 () with native zone 1 : Lose <SPCH>\n", false},
        {R"(<op type="game_over" win="3" player_id="9" stop_server="-1"/>)", nullptr, 0, nullptr, false},
        {R"(<op type="game_over"/>)", good, 0, "Player 1 () with native zone 4294967295 : Lose <SPCH>\n",
         true},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.ops);
        LoadOps(c.ops);
        good->Forget();
        evil->Forget();
        log.Clear();
        EXPECT_TRUE(Run());
        for (ListeningPlayer* player : {good, evil}) {
            const std::vector<std::vector<uint8_t>> told{
                FrameBytes().Text("test.xml").U8(c.win).Frame(PackGameOverText)};
            EXPECT_EQ(Frames(*player, PackGameOverText),
                      player == c.told ? told : std::vector<std::vector<uint8_t>>{});
        }
        if (c.logged) {
            EXPECT_EQ(log.Matching(Log::Info, {c.logged}).size(), 1u);
        }
        Tick();
        EXPECT_EQ(Server().IsGameOver(), c.ends);
    }
}

} // namespace
} // namespace Tests
