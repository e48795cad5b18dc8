#include "Tests/Game/Server/Script/ConditionFixture.h"

namespace Tests {
namespace {

using FirstHint = ConditionTest;

// The frames of the hint packets that the good player received, with the tick of each.
struct Hints {
    std::vector<uint32_t> ticks;
    std::vector<std::vector<uint8_t>> frames;
};

TEST_F(FirstHint, EveryFiveSecondsOnceSendsOneHintFiveSecondsIntoTheGameInBothForms) {
    const std::string text = R"(on<"1","t">(every("5","1")){hint("7","1","1","10; 20");})";
    const std::string xml = R"(<script>
        <action name="t"><op type="hint" msgid="7" toall="1" msgbox="1" coords="10; 20"/></action>
        <trigger name="t" action="t" shots="1"><condition type="every" second="5" delay_mode="1"/></trigger>
    </script>)";
    std::vector<Hints> runs;
    for (const bool asText : {true, false}) {
        if (server)
            server->Release();
        server = nullptr;
        ASSERT_NE(asText ? LoadTextMission(text) : LoadXmlMission(xml), nullptr);
        RecordingPlayer& player = AddPlayer(1, SideGood);
        Server().StartGame();
        Hints hints;
        for (uint32_t tick = 1; tick <= 120; ++tick) {
            player.received.clear();
            Tick();
            for (const kaNetPacket& packet : player.received)
                if (packet.GetType() == PackMessage) {
                    hints.ticks.push_back(tick);
                    hints.frames.emplace_back(packet.GetFrame(), packet.GetFrame() + packet.GetTotalLength());
                }
        }
        runs.push_back(hints);
    }
    // The first test, at the first tick, starts the interval; 5 s later the one shot is spent.
    EXPECT_EQ(runs[0].ticks, std::vector<uint32_t>{51});
    EXPECT_EQ(runs[1].ticks, runs[0].ticks);
    EXPECT_EQ(runs[1].frames, runs[0].frames);
}

} // namespace
} // namespace Tests
