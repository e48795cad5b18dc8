// The one registry of settings in the process, and their mirror in the Lua table "cfg".
//
// In the main Lua state, "cfg" holds as its own fields the values that the user configuration gave for
// settings not registered yet; its field "values_" (read raw) holds the present value of every registered,
// mirrored setting. When a setting registers, it takes its user value out of "cfg" into "values_". From
// then on, through the table's metamethods, `cfg.name` reads the setting's present value and
// `cfg.name = value` sets it, with its validators and its read-only flag; other names are plain fields.
#pragma once

#include "Platform/Export.h"
#include "Stockpile/CfgValue.h"
#include "Stockpile/Scripting.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace Cfg {

enum Flags : uint32_t {
    // The Lua table is neither read at registration nor written on change.
    NotMirrored = 1,
    // Set refuses every change.
    ReadOnly = 4,
};

namespace Private {

class SC_EXPORT VarBase {
public:
    VarBase(std::string name, std::string description, uint32_t flags, ValueType type);
    virtual ~VarBase();
    VarBase(const VarBase&) = delete;
    VarBase& operator=(const VarBase&) = delete;

    virtual std::string ValueToString() const = 0;
    virtual bool IsChanged() const = 0;

    const std::string& Name() const { return name; }
    const std::string& Description() const { return description; }
    uint32_t GetFlags() const { return flags; }
    void SetFlags(uint32_t newFlags) { flags = newFlags; }
    bool IsMirrored() const { return (flags & NotMirrored) == 0; }
    ValueType Type() const { return type; }

    // The present value as Lua sees it.
    virtual Scripting::Value ToLua() const = 0;
    // Replaces the value without validators, as registration does; false when the value does not convert.
    virtual bool AssignFromLua(const Scripting::Value& value) = 0;
    // Changes the value as Set does; false when the value does not convert.
    virtual bool SetFromLua(const Scripting::Value& value) = 0;

private:
    std::string name;
    std::string description;
    uint32_t flags;
    ValueType type;
};

using VarMap = std::map<std::string, VarBase*, std::less<>>;

// The registry, built on first use and kept to the end of the process.
SC_EXPORT VarMap& GetGlobalVars();

// Takes the user's value from "cfg" (or puts the default in its place) and enters the variable in the
// registry. A name already registered keeps its first variable; the second one is logged and left out.
SC_EXPORT void Register(VarBase& var);
// Leaves the registry. The last value goes back into "cfg", so that it is written with the user
// configuration and taken up again by a variable of that name.
SC_EXPORT void Unregister(VarBase& var);
// Writes the present value into "cfg".values_, when "cfg" and "values_" are tables.
SC_EXPORT void MirrorValue(const VarBase& var);

// Creates "cfg" with its "values_" and its metamethods in a new state.
void InstallConfigTable(Scripting::State& state);

} // namespace Private

// The Lua value at the index becomes the variable's value; false when it does not convert.
SC_EXPORT bool InitVarFromLua(Private::VarBase& var, lua_State* lua, int index);
// Writes the variable's value under its name into the table at the index.
SC_EXPORT void InitLuaFromVar(const Private::VarBase& var, lua_State* lua, int table);

} // namespace Cfg
