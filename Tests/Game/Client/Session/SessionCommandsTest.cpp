// The session's commands as the key bindings reach them, through the globals of the main Lua state,
// and the statistics text that the log shows.
#include "SessionFixture.h"

#include "Game/Client/Session/clSessionRecords.h"
#include "Stockpile/Scripting.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

// Templates of the shipped data: a vehicle of the good side.
constexpr uint32_t kWatchCar = 3;

// Runs the native command stored under the global's name, as a key binding does.
bool RunCommand(const char* name) {
    lua_State* lua = Scripting::GetMainState().Lua();
    lua_getglobal(lua, name);
    // A global that is missing or holds another type gives null here, so the caller gets false
    // instead of a jump to a wrong address.
    void* command = lua_islightuserdata(lua, -1) ? lua_touserdata(lua, -1) : nullptr;
    // Popped before the command runs, so the stack is level again on both ways out. The pointer
    // stays usable, since a light userdata is a plain value that Lua does not own.
    lua_pop(lua, 1);
    if (!command)
        return false;
    // The pointer carries no type, so the cast is right only for globals that hold a function of
    // exactly this signature. The command gets a zero and an empty key event.
    reinterpret_cast<wkKeyBindingAction>(command)(0, wkKeyEvent{});
    return true;
}

using SessionCommands = SessionTest;

// Five units, each with its own reason: 7 and 3 are own soldiers on foot, 9 is held in unit 3, 11
// is a vehicle and 5 belongs to the other side.
TEST_F(SessionCommands, SelectAllTakesTheOwnUnitsThatWalkAndNothingElse) {
    Create(kGood, 7, kSoldier, {20, 20});
    Create(kGood, 3, kSoldier, {22, 20});
    Create(kGood, 9, kSoldier, {24, 20}, 3);
    Create(kGood, 11, kWatchCar, {26, 20});
    Create(kEvil, 5, kThug, {28, 20});
    ASSERT_TRUE(RunCommand("SelectAllUnits"));
    const auto& selected = Session().GetSelectedIds();
    // Must stop the test on a wrong count, because the two lines below index the list.
    ASSERT_EQ(selected.GetCount(), 2u);
    EXPECT_EQ(selected[0], 3u) << "in id order, whatever the order they came in";
    EXPECT_EQ(selected[1], 7u);
    EXPECT_TRUE(Session().FindUnit(3)->IsSelected());
    EXPECT_FALSE(Session().FindUnit(11)->IsSelected());
}

TEST_F(SessionCommands, SelectAllWithoutOwnWalkersLeavesTheSelectionEmpty) {
    Create(kEvil, 5, kThug, {28, 20});
    // True says that the command was found and run, not that it selected something.
    ASSERT_TRUE(RunCommand("SelectAllUnits"));
    EXPECT_TRUE(Session().GetSelectedIds().IsEmpty());
}

TEST_F(SessionCommands, TheCameraTextTogglesAndTheVoiceFlagWaitsForItsClient) {
    ASSERT_TRUE(RunCommand("ChangeDrawCamPosStatus"));
    EXPECT_TRUE(Session().IsCameraPositionDrawn());
    ASSERT_TRUE(RunCommand("ChangeDrawCamPosStatus"));
    EXPECT_FALSE(Session().IsCameraPositionDrawn());

    // Without a voice client the command still runs, but it neither creates one nor is remembered
    // as a started client; StartVoiceClient has to come first.
    EXPECT_TRUE(RunCommand("gsvcEnable"));
    EXPECT_EQ(Session().GetVoiceClient(), nullptr);
    Session().StartVoiceClient();
    ASSERT_NE(Session().GetVoiceClient(), nullptr);
    ASSERT_TRUE(RunCommand("gsvcEnable"));
    EXPECT_TRUE(Session().GetVoiceClient()->IsEnabled());
    ASSERT_TRUE(RunCommand("gsvcDisable"));
    EXPECT_FALSE(Session().GetVoiceClient()->IsEnabled());
}

// The voice client's hook comes from the Lua files: a broken one costs its keys, not the game.
TEST_F(SessionCommands, ABrokenVoiceHookLeavesTheVoiceClientStarted) {
    Scripting::State& lua = Scripting::GetMainState();
    // Two ways to be broken: a function that raises an error when called, and a value that cannot
    // be called at all.
    for (const char* hook : {"function gsvc_bind() error('no keys today') end", "gsvc_bind = 5"}) {
        SCOPED_TRACE(hook);
        ASSERT_TRUE(Scripting::DoString(lua, hook, true));
        EXPECT_NO_THROW(Session().StartVoiceClient());
        EXPECT_NE(Session().GetVoiceClient(), nullptr);
    }
    // The hook is a global of the main state, so it is cleared lest a later start of the voice
    // client in that state meets it.
    ASSERT_TRUE(Scripting::DoString(lua, "gsvc_bind = nil", true));
}

// Every count is 100 plus its index and every score 200 plus its index, so a printed number names
// its source: 107 is counts[7], 205 is scores[5]. A value under the wrong label shows at once.
TEST(GameStatisticsText, PrintsTheTimeAsHoursMinutesSecondsAndEachValueUnderItsLabel) {
    clGameStatistics statistics;
    for (uint32_t i = 0; i < clGameStatistics::kCounts; ++i)
        statistics.counts[i] = 100 + i;
    for (uint32_t i = 0; i < clGameStatistics::kScores; ++i)
        statistics.scores[i] = 200 + i;
    // 3725 is 1 * 3600 + 2 * 60 + 5, printed as 1:02:05. The fraction of 0.9 is dropped, not
    // rounded up to 06, and the hour has no leading zero.
    statistics.missionSeconds = 3725.9f;
    const std::string text = GameStatisticsText(statistics);
    // Searching backwards from position 0 can match only at the start, so this is a test of the
    // prefix.
    EXPECT_EQ(text.rfind("\n---", 0), 0u) << "begins with an empty line";
    const struct {
        const char* line;
    } lines[] = {{"Mission Time: 1:02:05\n"},
                 {"Total Units: 200\n"},
                 {"Battle Score: 204\n"},
                 {"Number of recruited units: 100\n"},
                 {"Number of produced units: 105\n"},
                 {"Maximum number of units: 104\n"},
                 {"Lost units: 107\n"},
                 {"Number of acquired buildings: 110\n"},
                 {"Number of picked up Scrolls: 108\n"},
                 {"Maximum Spirit: 114\n"},
                 {"Average Spirit: 113\n"},
                 {"Maximum Housing: 120\n"},
                 {"Average Housing: 119\n"},
                 {"Average Actions per Minute value: 205\n"}};
    // Each search starts where the last line was found, so the lines must also come in this order,
    // which is not the order of the indices.
    size_t at = 0;
    for (const auto& expected : lines) {
        const size_t found = text.find(expected.line, at);
        ASSERT_NE(found, std::string::npos) << expected.line;
        at = found;
    }
    EXPECT_NE(text.find("--------------------------GAME STATISTICS--------------------------"),
              std::string::npos);
    EXPECT_TRUE(text.ends_with("------------------------END GAME STATISTICS------------------------\n"));
}

} // namespace
} // namespace Tests
