/*
 * Drives a keyboard by scan codes and checks which bound actions it calls, and in what order. Lua
 * chunks bind key names to the names of globals, which hold either a native function's address or
 * a Lua function. A test feeds key changes in, calls Update and then reads what the native actions
 * recorded, or a Lua variable that a script action set. Time comes from a clock that the tests
 * move by hand.
 */
#include "Engine/Input/wkKeyboard.h"
#include "Stockpile/Scripting.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ManualClock.h"

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// These are DirectInput scan codes, not SDL's: OnKey takes them as they are, while OnWindowKey
// takes SDL's and must land on the same keys.
constexpr uint32_t kKeyOne = 2;
constexpr uint32_t kKeyTab = 15;
constexpr uint32_t kKeyNumpad8 = 72;
constexpr uint32_t kKeyF1 = 59;
constexpr uint32_t kLeftCtrl = 29;
constexpr uint32_t kRightShift = 54;

struct Call {
    int32_t kind;
    wkKeyEvent state;
};

// The native actions record what reached them.
std::vector<Call> groupCalls;
std::vector<Call> labelCalls;

void GroupAction(int32_t kind, const wkKeyEvent& state) {
    groupCalls.push_back({kind, state});
}

void LabelAction(int32_t kind, const wkKeyEvent& state) {
    labelCalls.push_back({kind, state});
}

// Keeps the order of the calls, so one comparison checks their number, order and kind.
std::vector<int32_t> Kinds(const std::vector<Call>& calls) {
    std::vector<int32_t> kinds;
    for (const Call& call : calls)
        kinds.push_back(call.kind);
    return kinds;
}

class KeyBinding : public testing::Test {
protected:
    KeyBinding() {
        // The vectors outlive each fixture, so calls from an earlier test would otherwise be
        // counted in this one.
        groupCalls.clear();
        labelCalls.clear();
        Register("selectGroup", &GroupAction);
        Register("showLabels", &LabelAction);
    }

    // As the game registers its actions: a function address as light user data under its name.
    void Register(const char* name, wkKeyBindingAction action) {
        lua_pushlightuserdata(lua.Lua(), reinterpret_cast<void*>(action));
        lua_setglobal(lua.Lua(), name);
    }

    // Press and release both arrive before the one Update, so a tap shorter than a frame must
    // still count as both.
    void Tap(uint32_t scanCode) {
        keyboard.OnKey(scanCode, true);
        keyboard.OnKey(scanCode, false);
        keyboard.Update();
    }

    // The state and the clock stand before the keyboard because it is built from them; members are
    // destroyed in reverse, so both also outlive it.
    Scripting::State lua;
    Tests::ManualClock clock;
    wkKeyboard keyboard{lua, clock};
};

TEST_F(KeyBinding, KeysAreHeldByDirectInputScanCodeInTheirBits) {
    keyboard.OnKey(kKeyNumpad8, true);
    keyboard.OnWindowKey(SDL_SCANCODE_RSHIFT, true);
    keyboard.Update();
    EXPECT_TRUE(keyboard.IsKeyDown(kKeyNumpad8));
    EXPECT_TRUE(keyboard.IsKeyDown(kRightShift));
    const wkKeyEvent state = keyboard.GetState();
    // Code 72 is bit 8 of keys[2] and code 54 is bit 22 of keys[1].
    EXPECT_EQ(state.keys[kKeyNumpad8 / 32], 1u << (kKeyNumpad8 % 32));
    EXPECT_EQ(state.keys[kRightShift / 32], 1u << (kRightShift % 32));
    // The press came in as a scan code and the release comes as SDL's code for the same key, so
    // both ways in must share one bit.
    keyboard.OnWindowKey(SDL_SCANCODE_KP_8, false);
    keyboard.Update();
    EXPECT_FALSE(keyboard.IsKeyDown(kKeyNumpad8));
    EXPECT_FALSE(keyboard.IsKeyDown(kKeyCount));
}

TEST_F(KeyBinding, ModifiersMustBeHeldAsTheBindingWritesThem) {
    ASSERT_TRUE(lua.Run(R"(bind("1", "selectGroup"); bind("ctrl+1", "showLabels"))", "input.cfg", true));
    Tap(kKeyOne);
    // Ctrl stays down from here on, so the second tap must reach the ctrl+1 binding and leave the
    // plain one alone.
    keyboard.OnKey(kLeftCtrl, true);
    Tap(kKeyOne);
    EXPECT_EQ(Kinds(groupCalls), (std::vector<int32_t>{KeyPressed}));
    ASSERT_EQ(Kinds(labelCalls), (std::vector<int32_t>{KeyPressed}));
    EXPECT_TRUE(labelCalls[0].state.IsDown(kLeftCtrl));
    EXPECT_TRUE(labelCalls[0].state.IsDown(kKeyOne));
}

TEST_F(KeyBinding, PressReleaseHoldAndDoublePressCallTheirBindings) {
    ASSERT_TRUE(lua.Run(R"(
        bind("Tab", "showLabels", "press")
        bind("Tab", "showLabels", "release")
        bind("1", "selectGroup")
        bind("1", "selectGroup", "double")
        bind("Numpad8", "selectGroup", "hold"))",
                        "input.cfg", true));
    keyboard.OnKey(kKeyTab, true);
    keyboard.OnKey(kKeyTab, true); // the system's key repeat
    keyboard.Update();
    keyboard.OnKey(kKeyTab, false);
    keyboard.Update();
    EXPECT_EQ(Kinds(labelCalls), (std::vector<int32_t>{KeyPressed, KeyReleased}));

    // Counted from the first, the taps fall at 0, 0.1, 0.2 and 1.2 seconds. The second gives a
    // press and then a double press. The third is just as close but gives a press alone, for the
    // pair is used up, and the fourth comes too late to pair with the third.
    Tap(kKeyOne);
    clock.Advance(0.1);
    Tap(kKeyOne);
    clock.Advance(0.1);
    Tap(kKeyOne); // a third press starts a new pair
    clock.Advance(1.0);
    Tap(kKeyOne);
    EXPECT_EQ(Kinds(groupCalls),
              (std::vector<int32_t>{KeyPressed, KeyPressed, KeyDoublePressed, KeyPressed, KeyPressed}));

    groupCalls.clear();
    keyboard.OnKey(kKeyNumpad8, true);
    // A hold binding is called once for each Update with the key down: two here, and none for the
    // Update after the release.
    keyboard.Update();
    keyboard.Update();
    keyboard.OnKey(kKeyNumpad8, false);
    keyboard.Update();
    EXPECT_EQ(Kinds(groupCalls), (std::vector<int32_t>{KeyHeld, KeyHeld}));
}

TEST_F(KeyBinding, ALuaFunctionActionGetsTheKindAndUnbindEndsABinding) {
    ASSERT_TRUE(lua.Run(R"(
        heard = -1
        function luaAction(kind) heard = kind end
        bind("F1", "luaAction", "release"))",
                        "input.cfg", true));
    Tap(kKeyF1);
    lua_getglobal(lua.Lua(), "heard");
    EXPECT_EQ(lua_tointeger(lua.Lua(), -1), KeyReleased);
    // lua_getglobal pushed the value, so this pop leaves the stack as it was.
    lua_pop(lua.Lua(), 1);

    // With heard back at -1, a release that still reached luaAction would show.
    ASSERT_TRUE(lua.Run(R"(heard = -1; unbind("F1", "release"))", "input.cfg", true));
    Tap(kKeyF1);
    lua_getglobal(lua.Lua(), "heard");
    EXPECT_EQ(lua_tointeger(lua.Lua(), -1), -1);
    lua_pop(lua.Lua(), 1);
}

TEST_F(KeyBinding, ABadBindingIsALuaErrorAndAMissingActionIsReportedOnce) {
    // An unknown modifier, an unknown key, an unknown kind of press and a missing action each fail
    // as the chunk runs, before a key is touched.
    for (const char* chunk : {R"(bind("Hyper+Q", "selectGroup"))", R"(bind("Squiggle", "selectGroup"))",
                              R"(bind("Q", "selectGroup", "twice"))", R"(bind("Q"))"})
        EXPECT_FALSE(lua.Run(chunk, "input.cfg", false)) << chunk;

    ASSERT_TRUE(lua.Run(R"(bind("F1", "noSuchAction"))", "input.cfg", true));
    // The capture starts after the bind, which succeeds, so the single warning has to come from
    // the two taps.
    Tests::LogCapture log;
    Tap(kKeyF1);
    Tap(kKeyF1);
    EXPECT_EQ(log.Matching(Log::Warning, {"noSuchAction"}).size(), 1u);
}

TEST_F(KeyBinding, WhileATextFieldHasTheFocusTheKeysAreItsOwn) {
    ASSERT_TRUE(lua.Run(R"(bind("1", "selectGroup"))", "input.cfg", true));
    keyboard.OnKey(kKeyNumpad8, true);
    keyboard.Update();
    keyboard.SetTextFocus(true);
    // A key already held reads as up as soon as the focus changes, with no Update between.
    EXPECT_FALSE(keyboard.IsKeyDown(kKeyNumpad8));
    Tap(kKeyOne);
    EXPECT_TRUE(groupCalls.empty());
    keyboard.SetTextFocus(false);
    // The tap made during the focus must not be delivered late, so exactly one press is recorded.
    Tap(kKeyOne);
    EXPECT_EQ(Kinds(groupCalls), (std::vector<int32_t>{KeyPressed}));
}

TEST_F(KeyBinding, TheFocusSourceIsFollowedBeforeEveryKey) {
    ASSERT_TRUE(lua.Run(R"(bind("1", "selectGroup"))", "input.cfg", true));
    bool textField = true;
    // The lambda reads textField by reference, so changing the variable is enough; the keyboard is
    // not told of it.
    keyboard.SetFocusSource([&textField] { return textField; });
    Tap(kKeyOne);
    EXPECT_TRUE(groupCalls.empty());
    textField = false;
    Tap(kKeyOne);
    EXPECT_EQ(Kinds(groupCalls), (std::vector<int32_t>{KeyPressed}));
}

TEST(KeyBinderLifetime, TheLuaFunctionsGoWithTheBinder) {
    Scripting::State lua;
    {
        // The state outlives the binder, which must take its functions away as it goes; a later
        // call to bind is then an ordinary script error.
        wkKeyBinder binder(lua);
        EXPECT_TRUE(lua.HasGlobal("bind"));
    }
    EXPECT_FALSE(lua.HasGlobal("bind"));
    EXPECT_FALSE(lua.Run(R"(bind("1", "x"))", "input.cfg", false));
}

} // namespace
