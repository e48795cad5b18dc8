/*
 * Runs the shipped key configuration in a real Lua state and counts the calls that key presses
 * make to a native action. The clock moves only when told, so whether two presses pair up does not
 * depend on the machine's speed.
 */
#include "Engine/Input/wkKeyboard.h"
#include "Stockpile/Scripting.h"
#include "Tests/Support/ManualClock.h"

#include <gtest/gtest.h>

namespace {

int selections = 0;
int doubles = 0;

void CountSelection(int32_t kind, const wkKeyEvent& state) {
    constexpr uint32_t kKeyThree = 4;
    EXPECT_TRUE(state.IsDown(kKeyThree));
    ++(kind == KeyDoublePressed ? doubles : selections);
}

// The shipped "input.cfg" binds its keys when a game starts and lets them go when it ends.
TEST(InputConfig, TheShippedKeysBindAndUnbind) {
    Scripting::State lua;
    Tests::ManualClock clock;
    wkKeyboard keyboard(lua, clock);
    lua_pushlightuserdata(lua.Lua(), reinterpret_cast<void*>(&CountSelection));
    lua_setglobal(lua.Lua(), "gameUnitSelectGroup");
    ASSERT_TRUE(Scripting::DoFile(lua, "input.cfg"));
    ASSERT_TRUE(lua.Run("game_bind()", "game_bind", true));
    constexpr uint32_t kKeyThree = 4;
    // Both taps fall at the same clock time, so the second is a press and a double press too: two
    // selections, one double.
    for (int press = 0; press < 2; ++press) {
        keyboard.OnKey(kKeyThree, true);
        keyboard.OnKey(kKeyThree, false);
        keyboard.Update();
    }
    EXPECT_EQ(selections, 2);
    EXPECT_EQ(doubles, 1);
    ASSERT_TRUE(lua.Run("game_unbind()", "game_unbind", true));
    clock.Advance(1.0);
    // A binding left behind by game_unbind would raise selections to 3 here.
    keyboard.OnKey(kKeyThree, true);
    keyboard.Update();
    EXPECT_EQ(selections, 2);
}

} // namespace
