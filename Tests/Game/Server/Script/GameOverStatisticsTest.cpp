/*
 * Ends a running game from its mission script and checks the statistics record that goes out, down
 * to the worked values. The fixture moves server, client and clock together in steps of 0.1 s. A
 * test puts raw sums into a player's statistics, calls EndFor and compares the decoded packet, and
 * partly the online statistics, with values worked out by hand. EndFor plays one more tick, and
 * the averages divide by the time, so the clock must stand one tick short of the wanted time
 * before that call.
 */
#include "Game/Server/Core/svrOnlineStats.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrNetworkPlayer.h"
#include "Tests/Game/Server/Script/ScriptFixture.h"
#include "Tests/Game/Server/Script/StatisticsFields.h"
#include "Tests/Support/Server/TestClient.h"
#include "Tests/Support/Server/TestListener.h"

#include <algorithm>
#include <memory>
#include <string>

namespace Tests {
namespace {

// The 28 fields of PackGameStatistics as the client reads them.
PlayerStatistics ReadStatistics(kaNetPacket packet) {
    // Nothing in the packet names a field, so the order of reading is the format: the counts, the
    // one float, then the scores. The two lists must keep the order in which the record is packed.
    PlayerStatistics s;
    for (uint32_t* count : StatisticsCounts(s))
        *count = packet.ReadU32();
    s.gameTime = packet.ReadFloat();
    for (uint32_t* score : StatisticsScores(s))
        *score = packet.ReadU32();
    return s;
}

// A hosted game on the test map whose mission script ends the game for the host, or for player 2, each
// time the test sets the variable "end" to 1 or 2; the game goes on afterwards. The host plays at a
// client over a real connection, and the game keeps online statistics.
class GameOverStatistics : public ScriptTest {
protected:
    static constexpr uint32_t kLoopbackAddress = 0x0100007f;

    void SetUp() override {
        // Each branch takes its own number off "end" again, 1 - 1 = 0 or 2 - 2 = 0, so one setting
        // ends the game once and not at every later tick.
        WriteScript("mission.crs", R"(
            on(every("0")) {
                if (check_var("end", "==", "1")) { change_var("end", "-=", "1"); game_over("1", "1", "0"); }
                if (check_var("end", "==", "2")) { change_var("end", "-=", "2"); game_over("0", "2", "0"); }
            }
        )");
        NameMapScript("mission.crs");
        core = data.MakeCore();
        core->GetTimer()->Hold();
        server = svrServer::CreateTickedByCaller(core.get(), &listener, kTestMap, false, false, true);
        ASSERT_NE(server, nullptr);
        client = std::make_unique<TestClient>(listener.NewClient(kLoopbackAddress));
        Tick();
        client->Hello();
        Tick();
        // Ten clock samples with client times 0, 100 and so on to 900, one per tick, before the
        // client asks to join.
        for (uint32_t round = 0; round < 10; ++round) {
            client->ClockSync(round * 100);
            Tick();
        }
        client->JoinRequest("Ann");
        Tick();
        // FindPlayer, EndFor and Reported all take the host to be player 1.
        ASSERT_EQ(client->GetId(), 1);
        client->StartGameRequest();
        Tick();
        client->LevelLoaded();
        Tick();
        ASSERT_TRUE(Server().IsGameRunning());
        // The cast gives null for a player of another class, so the next check covers a wrong
        // class as well as a missing player.
        host = dynamic_cast<svrNetworkPlayer*>(Server().FindPlayer(1));
        ASSERT_NE(host, nullptr);
    }

    // Runs even when an assertion ended SetUp early, so the server may still be null here.
    void TearDown() override {
        // The server borrows the listener and holds the far ends of the connections.
        if (server)
            server->Release();
        server = nullptr;
        client.reset();
    }

    // The client collects after the server has ticked, so a test can look at a tick's packets as
    // soon as this returns.
    void Tick() {
        Advance(0.1);
        Server().Tick();
        client->Collect(++ticks);
    }

    double StatsSeconds() { return Server().GetGameStatsTimer().GetTotal(); }

    // Plays on until the statistics clock stands one tick short of `seconds`.
    void PlayUntilJustBefore(double seconds) {
        // The 0.01 absorbs the rounding of many added tenths. For 20.5 the loop stops at 20.4,
        // even if the sum stands at 20.39999, and the tick in EndFor then reaches 20.5.
        while (StatsSeconds() + 0.1 < seconds - 0.01)
            Tick();
    }

    // Runs the script's game over for player 1 or 2 in the next tick; the record that the host's
    // client received.
    PlayerStatistics EndFor(int playerId) {
        // Drops earlier packets, so that the count below covers this game over alone.
        client->Forget();
        g_scriptManager.VariableSet(g_scriptManager.VariableRegister("end"), std::to_string(playerId));
        Tick();
        // An end for player 2 must send the host nothing; the caller then gets an empty record.
        EXPECT_EQ(client->Count(PackGameStatistics), playerId == 1 ? 1u : 0u);
        return playerId == 1 ? ReadStatistics(client->Last(PackGameStatistics)) : PlayerStatistics{};
    }

    std::string Reported(const char* key) {
        return Server().GetOnlineStats().GetKit().GetPlayerValue(1, key);
    }

    TestListener listener;
    std::unique_ptr<TestClient> client;
    svrNetworkPlayer* host = nullptr;
    uint32_t ticks = 0;
};

TEST_F(GameOverStatistics, SumsBecomeCappedAveragesRoundedUpAndTheScoresAreWorkedOut) {
    PlayUntilJustBefore(20.5);
    uint32_t fieldUnits = 0;
    // Counts as the game over is expected to: static units and turrets are left out.
    for (const auto& [id, unit] : host->GetUnits())
        fieldUnits += !unit->IsStatic() && !unit->IsTurret() ? 1 : 0;
    ASSERT_GT(fieldUnits, 0u) << "the host's start units";
    const int32_t scoreBefore = host->GetScoreAbs();
    host->SetMoney(1234.25f);

    PlayerStatistics& s = host->GetStatistics();
    // Clears what the game has gathered so far, so that the record follows from the sums set here.
    s = {};
    s.moneyAvg = 30000; // three samples of 10000, the average of which cannot pass the peak
    s.moneyMax = 10000;
    s.spiritAvg = 300;
    s.foodAvg = 61;
    s.foodMax = 200;
    s.capAvg = 22;
    s.capMax = 12;
    s.apmAvg = 40;
    s.numRecruited = 2;
    s.numTrained = 3;
    s.producedNum = 4;
    s.gameUnits = 1;
    s.killed = 6;
    s.buildingsLost = 1;
    s.lostUnits = 2;
    s.scrollsUsed = 1;
    s.economyScores = 7;
    const PlayerStatistics got = EndFor(1);

    const float t = got.gameTime;
    EXPECT_NEAR(t, 20.5f, 0.01f);
    EXPECT_FLOAT_EQ(t, static_cast<float>(StatsSeconds()));
    EXPECT_EQ(got.moneyAvg, 10000u) << "30000 x 8 / 20.5 = 11707, above the peak";
    EXPECT_EQ(got.spiritAvg, 100u) << "300 x 8 / 20.5 = 117";
    EXPECT_EQ(got.foodAvg, 24u) << "61 x 8 / 20.5 = 23.8";
    EXPECT_EQ(got.capAvg, 9u) << "22 x 8 / 20.5 = 8.6";
    // 117.07 becomes 118, which shows rounding up; 23.8 and 8.6 above would give the same results
    // rounded to the nearest.
    EXPECT_EQ(got.apmAvg, 118u) << "40 orders x 60 / 20.5 = 117.1";
    EXPECT_EQ(got.gameUnits, 1 + fieldUnits);
    // The counters give 200 + 150 + 40 = 390, and each unit adds 5: with two units on the field,
    // 390 + 5 x 3 = 405.
    EXPECT_EQ(got.unitScores, 100 * 2 + 50 * 3 + 10 * 4 + 5 * (1 + fieldUnits));
    // The money of 1234.25 counts as 1235, rounded up like the averages.
    EXPECT_EQ(got.economyScores, 7u + 1235 + 10000);
    // 5 x (12 - 1 - 2 + 1) = 50: kills count double, losses are taken off and a used scroll adds
    // one.
    EXPECT_EQ(got.battleScores, 5u * (2 * 6 - 1 - 2 + 1));
    EXPECT_EQ(got.gameScores, got.battleScores + got.unitScores + got.economyScores);
    EXPECT_EQ(got.killed, 6u) << "the counters go as they were";
    EXPECT_EQ(got.moneyMax, 10000u);

    // The units left on the field add to the side's score, and the client hears of it before the record.
    EXPECT_EQ(host->GetScoreAbs(), scoreBefore + static_cast<int32_t>(got.gameUnits));
    kaNetPacket scores = client->Last(PackSideScores);
    EXPECT_EQ(scores.ReadU8(), 1);
    scores.ReadU32();
    EXPECT_EQ(static_cast<int32_t>(scores.ReadU32()), host->GetScoreAbs());
    const std::vector<PacketType> types = client->Types();
    // Both searches run from the back, so the greater reverse iterator is the packet sent earlier.
    const auto scoresAt = std::find(types.rbegin(), types.rend(), PackSideScores);
    const auto statisticsAt = std::find(types.rbegin(), types.rend(), PackGameStatistics);
    EXPECT_TRUE(scoresAt != types.rend() && scoresAt > statisticsAt);

    // The same record goes to the online statistics.
    EXPECT_EQ(Reported("moneyavg"), "10000");
    EXPECT_EQ(Reported("apmavg"), "118");
    EXPECT_EQ(Reported("gamescores"), std::to_string(got.gameScores));
    EXPECT_TRUE(Server().GetOnlineStats().HasResults(1));
}

TEST_F(GameOverStatistics, OrdersCountedFromTheClientBecomeARatePerMinute) {
    // Leaves the clock at 15.8; the tick that takes in the orders makes it 15.9 and EndFor 16.0.
    PlayUntilJustBefore(15.9);
    const uint32_t unitId = host->GetUnits().begin()->first;
    host->GetStatistics().apmAvg = 0;
    for (int i = 0; i < 7; ++i)
        client->StopRequest(unitId);
    // The server has to handle the requests before the game ends, or they would miss the record.
    Tick();
    const PlayerStatistics got = EndFor(1);
    EXPECT_NEAR(got.gameTime, 16.0f, 0.01f);
    EXPECT_EQ(got.apmAvg, 27u) << "7 orders x 60 / 16 s = 26.25";
}

TEST_F(GameOverStatistics, BattleScoresThatAreNotPositiveAreZero) {
    struct Row {
        uint32_t killed, buildingsLost, lostUnits, scrollsUsed, battleScores;
    };
    // In the third row the losses add up to 8000000000. Worked out in 32 bits, the difference
    // would wrap to the positive 589934592 instead of giving 0. The last row is 5 x (6 - 1 - 1 +
    // 2) = 30.
    const Row rows[] = {
        {1, 0, 5, 0, 0}, // 5 x (2 - 5)
        {2, 1, 3, 0, 0}, // exactly 0
        {0, 4000000000u, 4000000000u, 0, 0},
        {3, 1, 1, 2, 30},
    };
    PlayUntilJustBefore(10.0);
    for (const Row& row : rows) {
        // Every row sets all four inputs, so nothing carries over from the game over before it.
        PlayerStatistics& s = host->GetStatistics();
        s.killed = row.killed;
        s.buildingsLost = row.buildingsLost;
        s.lostUnits = row.lostUnits;
        s.scrollsUsed = row.scrollsUsed;
        EXPECT_EQ(EndFor(1).battleScores, row.battleScores)
            << row.killed << " killed, " << row.lostUnits << " lost";
        EXPECT_EQ(Reported("battlescores"), std::to_string(row.battleScores));
    }
}

TEST_F(GameOverStatistics, APlayerThatIsNotANetworkPlayerKeepsItsRecordAsItIs) {
    auto dummy = std::make_unique<RecordingPlayer>(Server(), 2, SideEvil, 3);
    // Taken before the move below, which leaves the pointer empty.
    RecordingPlayer& other = *dummy;
    ASSERT_TRUE(Server().PutPlayer(std::move(dummy)));
    PlayUntilJustBefore(10.0);
    other.GetStatistics().moneyAvg = 30000;
    other.GetStatistics().moneyMax = 10000;
    other.GetStatistics().apmAvg = 9;
    EndFor(2);
    // Has to stop the test on failure, because the search below is dereferenced without a check.
    ASSERT_EQ(other.Count(PackGameStatistics), 1u);
    const auto sent =
        std::find_if(other.received.begin(), other.received.end(),
                     [](const kaNetPacket& packet) { return packet.GetType() == PackGameStatistics; });
    kaNetPacket record;
    kaNetPacket::Parse(sent->GetFrame(), sent->GetTotalLength(), record);
    const PlayerStatistics got = ReadStatistics(record);
    // The average stays above its peak of 10000, and the 9 orders are not turned into 9 x 60 / 10
    // = 54 a minute.
    EXPECT_EQ(got.moneyAvg, 30000u);
    EXPECT_EQ(got.apmAvg, 9u);
    EXPECT_EQ(got.gameTime, 0.0f);
    EXPECT_EQ(got.gameScores, 0u);
    EXPECT_EQ(Reported("moneyavg"), "") << "nothing reported for it or the host";
}

} // namespace
} // namespace Tests
