// The console of the shipped layout: the player opens it, types Lua lines and runs them with Enter,
// walks back through them with Up and Down, and a failing line leaves it working.
#include "Tests/Game/Client/UI/Logic/InterfaceTest.h"

#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/UI/Menu/Console.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Scripting.h"
#include "Tests/Support/LogCapture.h"

#include <algorithm>

namespace Tests {
namespace {

using WK_UI::Console;

// DirectInput scan codes.
constexpr int32_t kEnter = 28;
constexpr int32_t kUp = 200;
constexpr int32_t kDown = 208;
// A key that is neither Enter nor an arrow, for the test of keys without a task of their own.
constexpr int32_t kLetterM = 50;

class ConsoleWindow : public InterfaceTest {
protected:
    // The console member is built before this body runs, so it exists when the Lua function is
    // called. The Lua state is shared by the whole program, which is why the toggle's position
    // carries over between tests.
    ConsoleWindow() {
        // The first toggle of the program shows the console; another test may have toggled before.
        for (int i = 0; i < 2 && !Shown(); ++i)
            Scripting::DoString(Scripting::GetMainState(), "ToggleConsole()", true);
    }

    bool Shown() {
        // The pointer is tested first, as the rest reads through it. A shown console is both known
        // to the window manager and marked visible.
        return console.GetWindow() && Manager().FindWindow(console.GetWindow()->GetId()) &&
               console.GetWindow()->GetProperty(WK_UI::kPropertyVisible) == 1;
    }
    WK_UI::IWindow& Input() { return *console.GetInput(); }
    // The player types the line into the input and presses Enter.
    void Enter(const std::string& line) {
        // The line keeps its text after Enter, so without this the next line would be typed onto
        // the end of the last one.
        Input().SetText("");
        Manager().OnText(line);
        Press(kEnter);
    }

    Console console;
};

TEST_F(ConsoleWindow, OpensWithItsLineReadyForTheKeys) {
    ASSERT_NE(console.GetInput(), nullptr) << "the layout's input line, found by its id";
    EXPECT_TRUE(Shown());
    Manager().OnText("x = 1");
    EXPECT_EQ(Input().GetText(), "x = 1");
}

TEST_F(ConsoleWindow, EnterRunsTheLineAsLuaAndChangesASetting) {
    auto* music = Cfg::FindVar<int>("cl_volume_music");
    ASSERT_NE(music, nullptr);
    // Settings outlive the fixture, so the old value is kept and put back at the end. The checks
    // in between are EXPECTs, which don't leave the test early and skip that.
    const int old = music->Value();
    Enter("cfg.cl_volume_music = -1000");
    EXPECT_EQ(music->Value(), -1000);
    EXPECT_EQ(Input().GetText(), "cfg.cl_volume_music = -1000") << "the line keeps its text";
    EXPECT_EQ(console.GetHistory(), std::vector<std::string>{"cfg.cl_volume_music = -1000"});
    music->Set(old);
}

TEST_F(ConsoleWindow, TheWindowSystemsKeysAndTypedTextReachTheLine) {
    // As the program's window gives them: the window system's scan codes, and UTF-8 text.
    constexpr int32_t kWindowEnter = 40;
    auto* name = Cfg::FindVar<std::string>("cl_player_nickname");
    ASSERT_NE(name, nullptr);
    const std::string old = name->Value();
    // The bytes C3 AB are one letter, EB in Windows-1252, and E2 82 AC is the euro sign, 80 there.
    // E4 B8 80 has no place in that code page and disappears, while the space before it stays,
    // hence the space at the end of the expected name.
    Manager().OnWindowText("cfg.cl_player_nickname = 'Zo\xC3\xAB \xE2\x82\xAC \xE4\xB8\x80'");
    // Here Enter is 40, not the 28 that Press sends: OnWindowKey takes the other numbering and has
    // to translate it.
    EXPECT_TRUE(Manager().OnWindowKey(kWindowEnter, false, false));
    EXPECT_EQ(name->Value(), "Zo\xEB \x80 ") << "in Windows-1252; a character it lacks is left out";
    name->Set(old);
}

TEST_F(ConsoleWindow, AFailingLineIsReportedAndTheNextOneRuns) {
    LogCapture log;
    // Fails while it is compiled; the next line compiles and fails while it runs. Both ways must
    // leave the console usable.
    Enter("this is not lua");
    Enter("error('the lamp went out')");
    const auto records = log.Records();
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const LogRecord& record) {
        return record.text.find("the lamp went out") != std::string::npos;
    }));
    // Sets a Lua global that is read back below, which proves the line really ran: 6 * 7 = 42.
    Enter("console_answer = 6 * 7");
    lua_State* lua = Scripting::GetMainState().Lua();
    lua_getglobal(lua, "console_answer");
    EXPECT_EQ(lua_tointeger(lua, -1), 42);
    // Takes the value off again, since the shared Lua stack has to be left as it was found.
    lua_pop(lua, 1);
    // Lines that fail are kept in the history too: two failures and one success.
    EXPECT_EQ(console.GetHistory().size(), 3u);
}

TEST_F(ConsoleWindow, UpAndDownWalkTheLinesAndStopAtTheEnds) {
    for (const char* line : {"a = 1", "b = 2", "c = 3"})
        Enter(line);
    struct Step {
        int32_t key;
        const char* shows;
    };
    // The history holds a, b, c at 0, 1, 2, and the walk starts from 0. Up goes to 1, then 2, and
    // stays there; Down goes to 1, then 0, and stays. Up therefore moves towards the newer lines,
    // and neither end wraps around.
    for (const Step& step : {Step{kUp, "b = 2"}, Step{kUp, "c = 3"}, Step{kUp, "c = 3"}, Step{kDown, "b = 2"},
                             Step{kDown, "a = 1"}, Step{kDown, "a = 1"}}) {
        EXPECT_TRUE(Press(step.key));
        EXPECT_EQ(Input().GetText(), step.shows);
    }
}

TEST_F(ConsoleWindow, ASingleLineLeavesUpAndDownWithoutEffectAndAnEmptyLineIsKept) {
    Enter("d = 4");
    // Text that is not in the history, so any step of the arrows would show by replacing it.
    Input().SetText("typed");
    Press(kUp);
    Press(kDown);
    EXPECT_EQ(Input().GetText(), "typed");
    Enter("");
    EXPECT_EQ(console.GetHistory(), (std::vector<std::string>{"d = 4", ""}));
}

TEST_F(ConsoleWindow, TheLineTakesEveryKeyAndNothingElse) {
    // Called directly with made-up messages, so its answer can be checked without the window
    // manager in between.
    WK_UI::ExecuteCommandReaction reaction;
    WK_UI::Message key(WK_UI::kEventKey, Input().GetId(), 0, kLetterM | WK_UI::kKeyPressed);
    // The answer 1 marks the key as taken although it is not Enter, and nothing is run: the
    // history is still empty at the end.
    EXPECT_EQ(reaction.Execute(Input(), key), 1);
    WK_UI::Message click(WK_UI::kEventClick, Input().GetId());
    EXPECT_EQ(reaction.Execute(Input(), click), 0);
    EXPECT_TRUE(console.GetHistory().empty());
}

TEST_F(ConsoleWindow, ToggleConsoleHidesItAndShowsItAgain) {
    // The constructor left the console shown, so this call hides it.
    Scripting::DoString(Scripting::GetMainState(), "ToggleConsole()", true);
    EXPECT_FALSE(Shown());
    // Hiding takes the window out of the manager but doesn't destroy it: console still holds it,
    // and its id can be read.
    EXPECT_EQ(Manager().FindWindow(console.GetWindow()->GetId()), nullptr);
    Scripting::DoString(Scripting::GetMainState(), "ToggleConsole()", true);
    EXPECT_TRUE(Shown());
}

} // namespace
} // namespace Tests
