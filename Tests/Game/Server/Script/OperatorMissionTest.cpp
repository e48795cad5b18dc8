#include "Game/Server/Commands/svrUnitShootCommand.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Game/Server/Script/OperatorTest.h"

namespace Tests {
namespace {

using Mission = OperatorTest;

// The hint that a mission gives 5 seconds into the game, once, in both forms.
TEST_F(Mission, AHintFiveSecondsInSendsOnePacketAndItsXmlTwinTheSameBytes) {
    const std::vector<uint8_t> hint = FrameBytes().U32(7).U8(1).I16(10).I16(20).Frame(PackMessage);
    struct Form {
        const char* name;
        std::string text;
    };
    const Form forms[] = {
        {"text", R"(on<"1","t">(every("5","1")){hint("7","1","1","10; 20");})"},
        {"xml", R"(<script><action name="t"><op type="hint" msgid="7" toall="1" msgbox="1" coords="10; 20"/></action>
            <trigger name="t" action="t" shots="1"><condition type="every" second="5" delay_mode="1"/></trigger>
            </script>)"},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        if (std::string(form.name) == "text")
            LoadText(form.text);
        else
            LoadXml(form.text);
        good->Forget();
        std::vector<uint32_t> ticksWithHint;
        for (uint32_t tick = 1; tick <= 150; ++tick) {
            Tick();
            if (!good->Of(PackMessage).empty()) {
                ticksWithHint.push_back(tick);
                EXPECT_EQ(Frames(*good, PackMessage), std::vector<std::vector<uint8_t>>{hint});
                good->Forget();
            }
        }
        // The first test of "every" comes at the first tick, and the interval counts from there.
        EXPECT_EQ(ticksWithHint, std::vector<uint32_t>{51});
    }
}

// The good side wins once its soldier has put down the evil side's two thugs: a variable counts the
// kills, a nested block compares it with a define and ends the game.
TEST_F(Mission, AMissionIsWonByScript) {
    kaServerUnit& soldier = Place("Soldier", *good, {50, 70});
    std::vector<kaServerUnit*> thugs{&Place("Thug", *evil, {53, 70}), &Place("Thug", *evil, {50, 73})};
    LoadText(R"(
        /* Two thugs of the evil side must fall. */
        define("goal", "2");
        on(killed("Thug", "evil")) {
            change_var("kills", "+=", "1");
            hint("21", "1");
            if (check_var("kills", ">=", "$goal")) {
                if (!check_var("kills", "<", "$goal")) { game_over("1", "1"); }
            }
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
    EXPECT_EQ(good->Of(PackMessage).size(), 2u);
    ASSERT_EQ(Frames(*good, PackGameStatistics).size(), 1u);
    const std::vector<uint8_t> statistics = Frames(*good, PackGameStatistics)[0];
    ASSERT_EQ(statistics.size(), 116u);
    EXPECT_EQ(statistics[28], 2) << "units killed";
    EXPECT_EQ(Frames(*good, PackGameOverText),
              std::vector<std::vector<uint8_t>>{FrameBytes().Text("test.xml").U8(1).Frame(PackGameOverText)});
    EXPECT_EQ(log.Matching(Log::Info, {"Player 1 () with native zone ", ": Win <SPCH>\n"}).size(), 1u);
    EXPECT_TRUE(evil->Of(PackGameOverText).empty());
}

} // namespace
} // namespace Tests
