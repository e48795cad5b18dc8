/*
 * Publishes a native callback to Lua by pushing its address on the main state's stack, from where
 * lua_setglobal pops it into the named global.
 */
#include "Game/Client/Session/clLuaCommands.h"

#include "Stockpile/Scripting.h"

#include <lua.hpp>

void RegisterLuaCommand(const std::string& name, wkKeyBindingAction callback) {
    lua_State* lua = Scripting::GetMainState().Lua();
    lua_pushlightuserdata(lua, reinterpret_cast<void*>(callback));
    lua_setglobal(lua, name.c_str());
}
