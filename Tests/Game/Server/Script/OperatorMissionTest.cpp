#include "Game/Server/Commands/svrUnitShootCommand.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Game/Server/Script/OperatorTest.h"
#include "Tests/Game/Server/Script/ScriptFixture.h"

namespace Tests {
namespace {

// The test map with its own mission script, read as a map's script is read, and a good player.
class HintMission : public ScriptTest {
protected:
    // The ticks of the first 15 seconds of the game at which the player received a hint, each `hint`.
    std::vector<uint32_t> TicksWithHint(const std::string& script, const std::string& name,
                                        const std::vector<uint8_t>& hint) {
        EXPECT_NE(LoadMission(script, name), nullptr);
        if (!server)
            return {};
        RecordingPlayer& player = AddPlayer(1, SideGood);
        EXPECT_TRUE(Server().StartGame());
        std::vector<uint32_t> ticks;
        for (uint32_t tick = 1; tick <= 150; ++tick) {
            Advance(0.1);
            Server().Tick();
            for (const kaNetPacket& packet : player.received)
                if (packet.GetType() == PackMessage) {
                    ticks.push_back(tick);
                    EXPECT_EQ(Bytes(packet), hint);
                }
            player.received.clear();
        }
        return ticks;
    }
};

TEST_F(HintMission, AHintFiveSecondsInSendsOnePacketAndItsXmlTwinTheSameBytes) {
    const std::vector<uint8_t> hint = FrameBytes().U32(7).U8(1).I16(10).I16(20).Frame(PackMessage);
    // "every" is first asked at the first tick of the game, and with its delay mode the 5 seconds count
    // from there.
    const std::vector<uint32_t> fiveSecondsIn{51};
    EXPECT_EQ(TicksWithHint(R"(on<"1","t">(every("5","1")){hint("7","1","1","10; 20");})", "hint.crs", hint),
              fiveSecondsIn);
    Server().Release();
    server = nullptr;
    EXPECT_EQ(
        TicksWithHint(
            R"(<script><action name="t"><op type="hint" msgid="7" toall="1" msgbox="1" coords="10; 20"/></action>
            <trigger name="t" action="t" shots="1"><condition type="every" second="5" delay_mode="1"/></trigger>
            </script>)",
            "hint.xml", hint),
        fiveSecondsIn);
}

using Mission = OperatorTest;

// The good side wins once its soldier has put down the evil side's two thugs: a variable counts the
// kills, and nested blocks compare it with a define, hint after the first and end the game at the second.
TEST_F(Mission, AMissionIsWonByScript) {
    kaServerUnit& soldier = Place("Soldier", *good, {50, 70});
    std::vector<kaServerUnit*> thugs{&Place("Thug", *evil, {53, 70}), &Place("Thug", *evil, {50, 73})};
    LoadText(R"(
        /* Two thugs of the evil side must fall. */
        define("goal", "2");
        on(killed("Thug", "evil")) {
            change_var("kills", "+=", "1");
            if (check_var("kills", "<", "$goal")) { hint("21", "1"); }
            if (check_var("kills", ">=", "$goal")) { game_over("1", "1"); }
        }
    )");
    for (kaServerUnit* thug : thugs) {
        thug->SetHealth(1);
        const uint32_t id = thug->GetId();
        soldier.QueueCommand(std::make_unique<svrUnitShootCommand>(soldier, id, true));
        ASSERT_TRUE(TickUntil([&] { return Unit(id) == nullptr; }, 200));
        EXPECT_EQ(Server().IsGameOver(), thug == thugs.back());
    }
    EXPECT_EQ(g_scriptManager.VariableGet(g_scriptManager.VariableRegister("kills")), "2");
    EXPECT_EQ(good->Messages(), std::vector<uint32_t>{21}) << "after the first kill only";
    ASSERT_EQ(Frames(*good, PackGameStatistics).size(), 1u);
    const std::vector<uint8_t> statistics = Frames(*good, PackGameStatistics)[0];
    ASSERT_EQ(statistics.size(), 116u);
    // The game ends inside the killed event of the second thug, and a kill counts once it is scheduled,
    // after its event.
    EXPECT_EQ(statistics[28], 1) << "units killed";
    EXPECT_EQ(good->GetStatistics().killed, 2u);
    EXPECT_EQ(Frames(*good, PackGameOverText),
              std::vector<std::vector<uint8_t>>{FrameBytes().Text("test.xml").U8(1).Frame(PackGameOverText)});
    EXPECT_EQ(log.Matching(Log::Info, {"Player 1 () with native zone ", ": Win <SPCH>\n"}).size(), 1u);
    EXPECT_TRUE(evil->Of(PackGameOverText).empty());
}

} // namespace
} // namespace Tests
