/*
 * Wraps Lua so that C++ code can run chunks and files, exchange plain values and expose native
 * functions. A chunk is compiled, then called in protected mode; a failure leaves one message on
 * the Lua stack, which is popped and either reported with a false result or thrown as Error.
 * Native functions live in user data inside the state, so Lua's collector decides when they are
 * destroyed. Nothing here locks a state, so callers must not use one from two threads at once.
 */
#include "Stockpile/Scripting.h"

#include "Stockpile/CfgFile.h"
#include "Stockpile/CfgRegistry.h"
#include "Stockpile/Folders.h"
#include "Stockpile/Log.h"

#include <algorithm>
#include <memory>

namespace Scripting {
namespace {

constexpr const char* kFunctionMetatable = "Sablecrest.Function";

// Lua's own libraries that scripts may use; io, os, package and debug stay closed.
constexpr luaL_Reg kLibraries[] = {
    {LUA_GNAME, luaopen_base},
    {LUA_STRLIBNAME, luaopen_string},
    {LUA_TABLIBNAME, luaopen_table},
    {LUA_MATHLIBNAME, luaopen_math},
};

std::string PopError(lua_State* lua) {
    const char* text = lua_tostring(lua, -1);
    // Copied before the pop, since Lua may free the string once it is off the stack.
    std::string message = text ? text : "(error object is not a string)";
    lua_pop(lua, 1);
    return message;
}

int CollectFunction(lua_State* lua) {
    // Only the destructor runs here; the memory is Lua's, which frees it after the finaliser.
    std::destroy_at(static_cast<Function*>(luaL_checkudata(lua, 1, kFunctionMetatable)));
    return 0;
}

// Native functions run here, so that no C++ frame is left by a Lua error.
int CallFunction(lua_State* lua) {
    auto& function = *static_cast<Function*>(lua_touserdata(lua, lua_upvalueindex(1)));
    try {
        return function(lua);
    } catch (const std::exception& failure) {
        lua_pushstring(lua, failure.what());
    } catch (...) {
        lua_pushstring(lua, "native function failed");
    }
    // lua_error does not return. It is called after the handlers have ended, when the exception is
    // already destroyed and its text copied to the Lua stack.
    return lua_error(lua);
}

bool Report(lua_State* lua, bool reportErrors) {
    const std::string message = PopError(lua);
    if (reportErrors) {
        SC_LOG(app, Error) << "Lua: " << message;
    }
    return false;
}

// Lua shortens long file names in its messages, so the record gives the whole path first.
bool ReportFile(lua_State* lua, const std::filesystem::path& path) {
    const std::string message = PopError(lua);
    SC_LOG(app, Error) << "Lua, in '" << path.string() << "': " << message;
    return false;
}

} // namespace

Value ReadValue(lua_State* lua, int index) {
    switch (lua_type(lua, index)) {
    case LUA_TBOOLEAN:
        return lua_toboolean(lua, index) != 0;
    case LUA_TNUMBER:
        // Lua has one type for both kinds of number; this keeps 3 a lua_Integer and 3.0 a
        // lua_Number.
        if (lua_isinteger(lua, index))
            return lua_tointeger(lua, index);
        return lua_tonumber(lua, index);
    case LUA_TSTRING: {
        size_t length = 0;
        const char* text = lua_tolstring(lua, index, &length);
        return std::string(text, length);
    }
    case LUA_TLIGHTUSERDATA:
        return lua_touserdata(lua, index);
    // Tables, functions and full user data end up here as well, so a caller cannot tell them from
    // nil.
    default:
        return std::monostate{};
    }
}

void PushValue(lua_State* lua, const Value& value) {
    struct Pusher {
        lua_State* lua;
        void operator()(std::monostate) const { lua_pushnil(lua); }
        void operator()(bool flag) const { lua_pushboolean(lua, flag); }
        void operator()(lua_Integer number) const { lua_pushinteger(lua, number); }
        void operator()(lua_Number number) const { lua_pushnumber(lua, number); }
        void operator()(const std::string& text) const { lua_pushlstring(lua, text.data(), text.size()); }
        void operator()(void* pointer) const { lua_pushlightuserdata(lua, pointer); }
    };
    std::visit(Pusher{lua}, value);
}

State::State() : lua(luaL_newstate()) {
    if (!lua)
        throw Error("cannot create a Lua state");
    for (const luaL_Reg& library : kLibraries) {
        luaL_requiref(Lua(), library.name, library.func, 1);
        // luaL_requiref leaves the library's table on the stack besides setting the global.
        lua_pop(Lua(), 1);
    }
    luaL_newmetatable(Lua(), kFunctionMetatable);
    lua_pushcfunction(Lua(), CollectFunction);
    // Must be in place before the metatable is given to any object: Lua marks an object for
    // finalisation at that moment, and a "__gc" added later would not run for it.
    lua_setfield(Lua(), -2, "__gc");
    lua_pop(Lua(), 1);
}

State::~State() = default;

bool State::Run(std::string_view chunk, const std::string& chunkName, bool reportErrors) {
    // Mode "t" accepts source text only and refuses precompiled chunks. Load and call each leave
    // exactly one message on failure, so either way the stack ends as it began.
    if (luaL_loadbufferx(Lua(), chunk.data(), chunk.size(), chunkName.c_str(), "t") != LUA_OK)
        return Report(Lua(), reportErrors);
    if (lua_pcall(Lua(), 0, 0, 0) != LUA_OK)
        return Report(Lua(), reportErrors);
    return true;
}

bool State::RunFile(const std::filesystem::path& path) {
    if (luaL_loadfilex(Lua(), path.c_str(), "t") != LUA_OK)
        return ReportFile(Lua(), path);
    if (lua_pcall(Lua(), 0, 0, 0) != LUA_OK)
        return ReportFile(Lua(), path);
    return true;
}

void State::SetFunction(const std::string& name, Function function) {
    void* memory = lua_newuserdatauv(Lua(), sizeof(Function), 0);
    // Constructed before the metatable is set, or a collection could run the destructor on raw
    // memory. The closure then holds the user data as its first upvalue, where CallFunction finds
    // it, and keeps it alive for as long as Lua can reach the closure.
    std::construct_at(static_cast<Function*>(memory), std::move(function));
    luaL_setmetatable(Lua(), kFunctionMetatable);
    lua_pushcclosure(Lua(), CallFunction, 1);
    lua_setglobal(Lua(), name.c_str());
}

bool State::HasGlobal(const std::string& name) const {
    // A global that holds false still counts as present; only nil does not.
    const bool found = lua_getglobal(Lua(), name.c_str()) != LUA_TNIL;
    lua_pop(Lua(), 1);
    return found;
}

void State::CallGlobal(const std::string& name) {
    // The type must be a function proper: a table with a "__call" metamethod is refused too.
    if (lua_getglobal(Lua(), name.c_str()) != LUA_TFUNCTION) {
        lua_pop(Lua(), 1);
        throw Error("'" + name + "' is not a function");
    }
    if (lua_pcall(Lua(), 0, 0, 0) != LUA_OK)
        throw Error(PopError(Lua()));
}

State& GetMainState() {
    // The static is set only when this lambda returns, so code that it runs must use the state it
    // is handed; calling GetMainState() from there would re-enter the initialisation. The table
    // comes first because the user configuration writes into it.
    static State* main = [] {
        auto* state = std::make_unique<State>().release();
        Cfg::Private::InstallConfigTable(*state);
        Cfg::Private::RunUserConfig(*state);
        return state;
    }();
    return *main;
}

bool DoFile(State& state, const std::string& file) {
    std::string name = file;
    std::replace(name.begin(), name.end(), '\\', '/');
    std::filesystem::path path(name);
    if (path.is_relative())
        path = Folders::DataFolder() / path;
    return state.RunFile(path);
}

bool DoString(State& state, const std::string& text, bool reportErrors) {
    // The text doubles as the chunk name, so Lua's messages quote the beginning of it.
    return state.Run(text, text, reportErrors);
}

} // namespace Scripting
