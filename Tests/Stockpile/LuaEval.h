// Reads Lua expressions in the main state, for tests that check what Lua sees of the settings.
#pragma once

#include "Stockpile/Scripting.h"

#include <gtest/gtest.h>

#include <string>

namespace Tests {

// The value of the expression; nil when it fails.
inline Scripting::Value Eval(const std::string& expression) {
    lua_State* lua = Scripting::GetMainState().Lua();
    const std::string chunk = "return " + expression;
    if (luaL_loadstring(lua, chunk.c_str()) != LUA_OK || lua_pcall(lua, 0, 1, 0) != LUA_OK) {
        ADD_FAILURE() << lua_tostring(lua, -1);
        lua_pop(lua, 1);
        return std::monostate{};
    }
    Scripting::Value value = Scripting::ReadValue(lua, -1);
    lua_pop(lua, 1);
    return value;
}

inline void RunLua(const std::string& chunk) {
    EXPECT_TRUE(Scripting::DoString(Scripting::GetMainState(), chunk, true)) << chunk;
}

} // namespace Tests
