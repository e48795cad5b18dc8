// The Lua states of the process, behind a thin wrapper.
//
// The main state is the one that the settings, "input.cfg", the key bindings and the console share. It is
// built on first use, because settings register during static initialisation, and it is never destroyed,
// because settings still write to it during static destruction. Building it opens only Lua's base,
// string, table and math libraries, creates the settings table "cfg" and runs the user configuration file
// into it.
//
//     Scripting::DoString(Scripting::GetMainState(), "cfg.cl_volume_music = 40", true);
//
// Failures of a chunk are logged on the `app` channel with Lua's message, which names the chunk and line.
#pragma once

#include "Platform/Export.h"

#include <lua.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace Scripting {

// A Lua value as the settings see it: nil, boolean, integer, number, string or light user data.
using Value = std::variant<std::monostate, bool, lua_Integer, lua_Number, std::string, void*>;

SC_EXPORT Value ReadValue(lua_State* lua, int index);
SC_EXPORT void PushValue(lua_State* lua, const Value& value);

// A failed call into Lua, with Lua's message.
class SC_EXPORT Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A native function callable from Lua. It reads its arguments and pushes its results with the Lua API and
// returns the number of results. It reports a failure by throwing; the Lua caller then sees an error.
using Function = std::function<int(lua_State*)>;

class SC_EXPORT State {
public:
    // A state with the base, string, table and math libraries.
    State();
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    lua_State* Lua() const { return lua.get(); }

    // Runs a chunk; on failure logs Lua's message when asked to and returns false.
    bool Run(std::string_view chunk, const std::string& chunkName, bool reportErrors);
    bool RunFile(const std::filesystem::path& path);

    // Stores a native function under a global name, replacing what was there.
    void SetFunction(const std::string& name, Function function);
    bool HasGlobal(const std::string& name) const;
    // Calls a global function without arguments; throws Error when it is missing or fails.
    void CallGlobal(const std::string& name);

private:
    struct Closer {
        void operator()(lua_State* state) const { lua_close(state); }
    };
    std::unique_ptr<lua_State, Closer> lua;
};

SC_EXPORT State& GetMainState();

// Runs a Lua file. A relative path names a file in the program's Data folder, with either slash.
SC_EXPORT bool DoFile(State& state, const std::string& file);

// Runs a line or a chunk of Lua text; reportErrors logs a failure.
SC_EXPORT bool DoString(State& state, const std::string& text, bool reportErrors);

} // namespace Scripting
