// A map's own script, read with the map: XML or the text form by its name, and a script that cannot be
// read fails the map.
#include "Tests/Game/Server/Script/ScriptFixture.h"

#include "Engine/Api/wkIMap.h"

#include <cmath>

namespace Tests {
namespace {

using MapScript = ScriptTest;

TEST_F(MapScript, AnXmlScriptLoadsWithTheMapAfterTheGlobalOne) {
    WriteScript("global.xml", R"(<script><action name="Global"/></script>)");
    ASSERT_NE(LoadXmlMission(R"(<script>
        <action name="Local"><op type="trigger_enable" name="Go"/></action>
        <trigger name="Go" action="Global" enabled="0"/>
    </script>)"),
              nullptr);
    EXPECT_EQ(g_scriptManager.GetActionCount(), 2u);
    ASSERT_NE(g_scriptManager.FindTrigger("Go"), nullptr);
    g_scriptManager.FindAction("Local")->Execute();
    EXPECT_TRUE(g_scriptManager.FindTrigger("Go")->IsEnabled());
}

TEST_F(MapScript, ATextScriptLoadsWithTheMap) {
    ASSERT_NE(LoadTextMission(R"(action<"Local">{ trigger_enable("Go", "1"); })"), nullptr);
    ASSERT_NE(g_scriptManager.FindAction("Local"), nullptr);
    EXPECT_EQ(g_scriptManager.FindAction("Local")->GetOperatorCount(), 1u);
}

// Only a document without a root element is reported; the others fail without a word.
TEST_F(MapScript, AScriptThatCannotBeReadFailsTheMap) {
    const std::string rootless =
        "[SCRIPT]['Game\\Server\\ScriptManager', line 743, func 'svrScriptManager::LoadLocal']";
    const struct {
        const char* name;
        const char* text; // null: the file is missing
        size_t reports;
    } cases[] = {
        {"missing.xml", nullptr, 0},
        {"missing.crs", nullptr, 0},
        {"broken.xml", "<script><action name=\"A\"></script>", 0},
        {"empty.xml", "", 0},
        {"rootless.xml", "<?xml version=\"1.0\"?><!-- nothing but a comment -->", 1},
    };
    for (const auto& c : cases) {
        log.Clear();
        if (c.text)
            WriteScript(c.name, c.text);
        NameMapScript(c.name);
        EXPECT_EQ(Start(), nullptr) << c.name;
        EXPECT_EQ(log.Matching(Log::Error, {rootless}).size(), c.reports) << c.name;
        EXPECT_EQ(log.Matching(Log::Error, {"[SCRIPT]"}).size(), c.reports) << c.name;
    }
}

TEST_F(MapScript, OnlyTheLowerCaseEndingMarksTheTextForm) {
    // Read as XML, so text-form statements fail it.
    EXPECT_EQ(LoadMission(R"(action<"A">{ beep(); })", "upper.CRS"), nullptr);
    EXPECT_NE(LoadMission(R"(<script><action name="A"/></script>)", "upper.CRS"), nullptr);
}

// The test map's own script, as the game ships it: as the game begins, each player's camera looks at the
// middle of the start of the player's side, which its units show.
TEST_F(MapScript, TheTestMapsScriptAimsEachCameraAtTheStartOfItsPlayersSide) {
    UseShippedScript("test.crs");
    NameMapScript("test.crs");
    const struct {
        const char* start;
        const char* unit;
        UnitCell cell;
    } starts[] = {{}, {"GoodStart", "Soldier", {30, 64}}, {"EvilStart", "Thug", {116, 117}}};
    // The sides of players 1 and 2; 0: no such player.
    const uint8_t games[][2] = {{1, 2}, {2, 1}, {1, 1}, {1, 0}, {2, 0}};
    for (const auto& sides : games) {
        SCOPED_TRACE(testing::Message() << "sides " << int{sides[0]} << " and " << int{sides[1]});
        ASSERT_NE(Start(), nullptr);
        std::vector<std::pair<RecordingPlayer*, uint8_t>> players;
        for (const uint8_t id : {1, 2}) {
            if (const uint8_t side = sides[id - 1]) {
                players.emplace_back(&AddPlayer(id, side), side);
                AddUnit(starts[side].unit, id, starts[side].cell).SetSide(side);
            }
        }
        Server().StartGame();
        for (int tick = 0; tick < 3; ++tick) {
            Advance(0.1);
            Server().Tick();
        }
        EXPECT_TRUE(log.Matching(Log::Error, {"[SCRIPT]"}).empty());
        for (const auto& [player, side] : players) {
            const char* start = starts[side].start;
            std::vector<kaNetPacket> aims;
            for (const kaNetPacket& packet : player->received)
                if (packet.GetType() == PackCameraPosition)
                    aims.push_back(packet);
            ASSERT_EQ(aims.size(), 1u) << start;
            kaNetPacket& aim = aims[0];
            const float x = aim.ReadFloat(), height = aim.ReadFloat(), z = aim.ReadFloat();
            const float pitch = aim.ReadFloat(), yaw = aim.ReadFloat();
            // Where the line of sight meets the ground, in cells.
            const float reach = height / std::tan(pitch);
            const float cellX = (x + std::sin(yaw) * reach) / 10, cellY = (z + std::cos(yaw) * reach) / 10;
            UnitCell from, to;
            ASSERT_TRUE(Server().GetMap()->GetAreaRect(Server().GetMap()->FindArea(start), from, to));
            EXPECT_NEAR(cellX, (from.x + to.x) / 2.0f, 1.0f) << start;
            EXPECT_NEAR(cellY, (from.y + to.y) / 2.0f, 1.0f) << start;
        }
        Server().Release();
        server = nullptr;
    }
}

TEST_F(MapScript, NestingPastTheBoundIsReportedInsteadOfBuilt) {
    const uint32_t deep = 20000;
    std::string chain = "on(check_var(\"a\")";
    std::string blocks = "on(x()){";
    for (uint32_t i = 0; i < deep; ++i) {
        chain += " && check_var(\"a\")";
        blocks += "if(x()){";
    }
    chain += "){}";
    blocks += std::string(deep + 1, '}');
    const std::string condition = "line 897, func 'svrScriptManager::CreateConditionFromText']\n[ERROR]\n";
    const struct {
        std::string script;
        std::string report;
    } cases[] = {
        {"on" + std::string(deep, '(') + "x()" + std::string(deep, ')') + "{}", condition},
        {chain, condition},
        {blocks, "line 861, func 'svrScriptManager::CreateTriggerFromText']\n[ERROR]\n"},
    };
    for (const auto& c : cases) {
        log.Clear();
        ASSERT_NE(LoadTextMission(c.script), nullptr);
        EXPECT_EQ(log.Matching(Log::Error, {c.report}).size(), 1u);
        Server().Release();
        server = nullptr;
    }
}

} // namespace
} // namespace Tests

namespace Tests {
namespace {

// The four-start map's script, as the game ships it: it keeps the score and, once a limit is reached,
// tells each player whether its side leads and ends the game.
TEST_F(MapScript, TheCrossingsScriptEndsTheGameByItsLimitsWithEachPlayersResult) {
    UseShippedScript("tollgate_crossing.crs");
    NameMapScript("tollgate_crossing.crs");
    const struct {
        const char* story;
        int32_t minutes;
        int32_t points;
        int goodUnits;
        int evilUnits;
        uint8_t goodResult; // 1 won, 0 lost
        uint8_t evilResult;
    } games[] = {
        {"the evil side is wiped out: past the points limit at once", 0, 40, 3, 0, 1, 0},
        {"the evil side has more units when the time is up", 1, 0, 2, 3, 0, 1},
        {"a draw when the time is up", 1, 0, 2, 2, 0, 0},
    };
    for (const auto& game : games) {
        SCOPED_TRACE(game.story);
        ASSERT_NE(Start(), nullptr);
        Server().SetTimeLimit(game.minutes);
        Server().SetPointsLimit(game.points);
        constexpr auto kNetwork = static_cast<uint32_t>(PlayerType::Network);
        RecordingPlayer& good = AddPlayer(1, 1, kNetwork);
        RecordingPlayer& evil = AddPlayer(2, 2, kNetwork);
        for (int i = 0; i < game.goodUnits; ++i)
            AddUnit("Soldier", 1, {static_cast<int16_t>(20 + i), 64}).SetSide(1);
        for (int i = 0; i < game.evilUnits; ++i)
            AddUnit("Thug", 2, {static_cast<int16_t>(110 + i), 117}).SetSide(2);
        Server().StartGame();
        // Ninety seconds of game time, a tenth at a time.
        for (int tick = 0; tick < 900 && !Server().IsGameOver(); ++tick) {
            Advance(0.1);
            Server().Tick();
        }
        EXPECT_TRUE(log.Matching(Log::Error, {"[SCRIPT]"}).empty());
        for (const auto& [player, result] :
             {std::pair{&good, game.goodResult}, std::pair{&evil, game.evilResult}}) {
            std::vector<uint8_t> results;
            for (kaNetPacket packet : player->received)
                if (packet.GetType() == PackGameOverText) {
                    packet.ReadString();
                    results.push_back(packet.ReadU8());
                }
            EXPECT_EQ(results, std::vector<uint8_t>{result}) << "player " << int{player->GetId()};
        }
        Server().Release();
        server = nullptr;
    }
}

// Every side of the crossing may be sent its special units, from the first tick; a start that nobody
// took is passed over without a word.
TEST_F(MapScript, TheCrossingsScriptSwitchesOnTheSpecialUnitsOfEveryPlayer) {
    UseShippedScript("tollgate_crossing.crs");
    NameMapScript("tollgate_crossing.crs");
    ASSERT_NE(Start(), nullptr);
    constexpr auto kNetwork = static_cast<uint32_t>(PlayerType::Network);
    RecordingPlayer& good = AddPlayer(1, 1, kNetwork);
    RecordingPlayer& evil = AddPlayer(2, 2, kNetwork);
    AddUnit("Soldier", 1, {64, 36}).SetSide(1);
    AddUnit("Thug", 2, {64, 92}).SetSide(2);
    EXPECT_EQ(good.GetSpecStatus(), 0);
    Server().StartGame();
    for (int tick = 0; tick < 3; ++tick) {
        Advance(0.1);
        Server().Tick();
    }
    EXPECT_NE(good.GetSpecStatus(), 0);
    EXPECT_NE(evil.GetSpecStatus(), 0);
    EXPECT_TRUE(log.Matching(Log::Error, {"[SCRIPT]"}).empty());
}

} // namespace
} // namespace Tests
