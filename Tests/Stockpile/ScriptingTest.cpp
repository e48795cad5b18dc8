#include "Tests/Support/LogCapture.h"

#include "Stockpile/Folders.h"
#include "Stockpile/Scripting.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace {

bool IsNil(Scripting::State& state, const char* name) {
    return !state.HasGlobal(name);
}

TEST(Scripting, OnlyTheBaseStringTableAndMathLibrariesAreOpen) {
    Scripting::State& state = Scripting::GetMainState();
    for (const char* open : {"print", "pcall", "string", "table", "math", "cfg"})
        EXPECT_FALSE(IsNil(state, open)) << open;
    for (const char* closed : {"io", "os", "package", "require", "debug", "utf8", "coroutine"})
        EXPECT_TRUE(IsNil(state, closed)) << closed;
    EXPECT_TRUE(Scripting::DoString(
        state, "t_libs = string.format('%d', math.max(2, 3)) .. table.concat({'a'})", true));
}

TEST(Scripting, AFailedChunkIsLoggedWithItsLineWhenAskedAndReturnsFalse) {
    Tests::LogCapture capture;
    Scripting::State& state = Scripting::GetMainState();

    EXPECT_FALSE(Scripting::DoString(state, "t_fail = 1\nt_fail = = 2", true));
    EXPECT_FALSE(Scripting::DoString(state, "error('quiet')", false));
    EXPECT_FALSE(Scripting::DoString(state, "t_missing_function()", true));

    const auto records = capture.Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_NE(records[0].text.find(":2:"), std::string::npos) << records[0].text;
    EXPECT_NE(records[1].text.find("t_missing_function"), std::string::npos) << records[1].text;
    EXPECT_EQ(records[0].level, Log::Error);
}

TEST(Scripting, DoFileRunsAFileAndNamesTheOneItCannotOpen) {
    Tests::LogCapture capture;
    Scripting::State state;
    const auto path = Folders::UserFolder() / "bindings.lua";
    std::ofstream(path) << "t_bound = 'yes'\n";

    EXPECT_TRUE(Scripting::DoFile(state, path.string()));
    EXPECT_TRUE(state.HasGlobal("t_bound"));
    EXPECT_FALSE(Scripting::DoFile(state, "no\\such.cfg"));
    EXPECT_EQ(capture.Matching(Log::Error, {(Folders::DataFolder() / "no/such.cfg").string()}).size(), 1u);
}

TEST(Scripting, NativeFunctionsAreCalledFromLuaAndTheirFailuresBecomeLuaErrors) {
    Tests::LogCapture capture;
    Scripting::State state;
    state.SetFunction("add", [](lua_State* lua) {
        lua_pushinteger(lua, luaL_checkinteger(lua, 1) + luaL_checkinteger(lua, 2));
        return 1;
    });
    state.SetFunction("fail", [](lua_State*) -> int { throw std::runtime_error("the map is not loaded"); });

    ASSERT_TRUE(state.Run("sum = add(2, 3)\nok, message = pcall(fail)", "test", true));
    lua_getglobal(state.Lua(), "sum");
    EXPECT_EQ(lua_tointeger(state.Lua(), -1), 5);
    lua_getglobal(state.Lua(), "message");
    EXPECT_STREQ(lua_tostring(state.Lua(), -1), "the map is not loaded");
    lua_pop(state.Lua(), 2);

    EXPECT_FALSE(state.Run("fail()", "test", true));
    EXPECT_EQ(capture.Matching(Log::Error, {"the map is not loaded"}).size(), 1u);
}

TEST(Scripting, CallGlobalRunsAnOptionalHookAndThrowsWhenItFails) {
    Scripting::State state;
    EXPECT_FALSE(state.HasGlobal("game_bind"));
    EXPECT_THROW(state.CallGlobal("game_bind"), Scripting::Error);

    ASSERT_TRUE(state.Run("calls = 0\nfunction game_bind() calls = calls + 1 end\ngame_unbind = 3\n"
                          "function gsvc_bind() error('no voice') end",
                          "hooks", true));
    state.CallGlobal("game_bind");
    lua_getglobal(state.Lua(), "calls");
    EXPECT_EQ(lua_tointeger(state.Lua(), -1), 1);
    lua_pop(state.Lua(), 1);
    EXPECT_THROW(state.CallGlobal("game_unbind"), Scripting::Error);
    try {
        state.CallGlobal("gsvc_bind");
        ADD_FAILURE() << "no exception";
    } catch (const Scripting::Error& error) {
        EXPECT_NE(std::string(error.what()).find("no voice"), std::string::npos);
    }
}

} // namespace
