#include "Stockpile/CfgRegistry.h"

#include "Stockpile/Log.h"

#include <memory>

namespace Cfg {
namespace Private {
namespace {

constexpr const char* kTableName = "cfg";
constexpr const char* kValuesName = "values_";

// Restores the Lua stack to its height at construction.
class StackGuard {
public:
    explicit StackGuard(lua_State* lua) : lua(lua), top(lua_gettop(lua)) {}
    ~StackGuard() { lua_settop(lua, top); }
    StackGuard(const StackGuard&) = delete;
    StackGuard& operator=(const StackGuard&) = delete;

private:
    lua_State* lua;
    int top;
};

// Pushes "cfg" and answers whether it is a table; the caller's guard pops it.
bool PushConfigTable(lua_State* lua) {
    return lua_getglobal(lua, kTableName) == LUA_TTABLE;
}

// Pushes the raw field "values_" of the table at the index and answers whether it is a table.
bool PushValuesTable(lua_State* lua, int table) {
    lua_pushstring(lua, kValuesName);
    return lua_rawget(lua, table) == LUA_TTABLE;
}

// How a log record shows a Lua value: text quoted, anything else by its type.
std::string Describe(lua_State* lua, int index) {
    if (lua_type(lua, index) == LUA_TSTRING)
        return '"' + std::string(lua_tostring(lua, index)) + '"';
    return luaL_typename(lua, index);
}

void SetRawField(lua_State* lua, int table, const std::string& name, const Scripting::Value& value) {
    lua_pushlstring(lua, name.data(), name.size());
    Scripting::PushValue(lua, value);
    lua_rawset(lua, table);
}

// The mirrored variable that a "cfg" key names, or null.
VarBase* MirroredVar(lua_State* lua, int key) {
    if (lua_type(lua, key) != LUA_TSTRING)
        return nullptr;
    size_t length = 0;
    const char* name = lua_tolstring(lua, key, &length);
    const auto& vars = GetGlobalVars();
    const auto found = vars.find(std::string_view(name, length));
    return found != vars.end() && found->second->IsMirrored() ? found->second : nullptr;
}

int ReadSetting(lua_State* lua) {
    if (const VarBase* var = MirroredVar(lua, 2))
        Scripting::PushValue(lua, var->ToLua());
    else
        lua_pushnil(lua);
    return 1;
}

// Sets a mirrored setting, or stores a plain field; pushes a message and answers false when the value
// does not fit the setting. No C++ object outlives it, so the caller may raise the Lua error.
bool WriteSetting(lua_State* lua) {
    VarBase* var = MirroredVar(lua, 2);
    if (!var) {
        lua_settop(lua, 3);
        lua_rawset(lua, 1);
        return true;
    }
    try {
        if (var->SetFromLua(Scripting::ReadValue(lua, 3)))
            return true;
        const std::string message =
            "cfg." + var->Name() + ": " + Describe(lua, 3) + " does not fit this setting";
        lua_pushlstring(lua, message.data(), message.size());
    } catch (const std::exception& failure) {
        lua_pushstring(lua, failure.what());
    }
    return false;
}

int WriteSettingOrRaise(lua_State* lua) {
    if (WriteSetting(lua))
        return 0;
    return lua_error(lua);
}

// The user's value of a registering variable moves from "cfg" into the variable and "values_"; without
// one, the default goes into "values_".
void TakeUserValue(VarBase& var) {
    lua_State* lua = Scripting::GetMainState().Lua();
    StackGuard guard(lua);
    if (!PushConfigTable(lua))
        return;
    const int table = lua_gettop(lua);
    lua_pushlstring(lua, var.Name().data(), var.Name().size());
    if (lua_rawget(lua, table) != LUA_TNIL) {
        if (!InitVarFromLua(var, lua, -1)) {
            SC_LOG(app, Warning) << "'" << var.Name() << "': the user configuration gives "
                                 << Describe(lua, -1) << ", which does not fit; the default stays";
        }
        SetRawField(lua, table, var.Name(), std::monostate{});
    }
    if (PushValuesTable(lua, table))
        InitLuaFromVar(var, lua, -1);
}

} // namespace

VarBase::VarBase(std::string name, std::string description, uint32_t flags, ValueType type)
    : name(std::move(name)), description(std::move(description)), flags(flags), type(type) {}

VarBase::~VarBase() = default;

VarMap& GetGlobalVars() {
    // Never destroyed: variables of every module leave it during static destruction.
    static VarMap* const vars = std::make_unique<VarMap>().release();
    return *vars;
}

void Register(VarBase& var) {
    VarMap& vars = GetGlobalVars();
    if (vars.contains(var.Name())) {
        SC_LOG(app, Warning) << "Variable with name '" << var.Name() << "' is already registered";
        return;
    }
    if (var.IsMirrored())
        TakeUserValue(var);
    vars.emplace(var.Name(), &var);
}

void Unregister(VarBase& var) {
    VarMap& vars = GetGlobalVars();
    const auto found = vars.find(var.Name());
    if (found == vars.end() || found->second != &var)
        return;
    vars.erase(found);
    if (!var.IsMirrored())
        return;
    lua_State* lua = Scripting::GetMainState().Lua();
    StackGuard guard(lua);
    if (!PushConfigTable(lua))
        return;
    const int table = lua_gettop(lua);
    SetRawField(lua, table, var.Name(), var.ToLua());
    if (PushValuesTable(lua, table))
        SetRawField(lua, lua_gettop(lua), var.Name(), std::monostate{});
}

void MirrorValue(const VarBase& var) {
    const auto& vars = GetGlobalVars();
    const auto found = vars.find(var.Name());
    if (found == vars.end() || found->second != &var)
        return;
    lua_State* lua = Scripting::GetMainState().Lua();
    StackGuard guard(lua);
    if (lua_getglobal(lua, kTableName) == LUA_TNIL || !lua_istable(lua, -1))
        return;
    if (PushValuesTable(lua, lua_gettop(lua)))
        InitLuaFromVar(var, lua, -1);
}

void InstallConfigTable(Scripting::State& state) {
    lua_State* lua = state.Lua();
    StackGuard guard(lua);
    lua_newtable(lua);
    lua_newtable(lua);
    lua_setfield(lua, -2, kValuesName);
    lua_newtable(lua);
    lua_pushcfunction(lua, ReadSetting);
    lua_setfield(lua, -2, "__index");
    lua_pushcfunction(lua, WriteSettingOrRaise);
    lua_setfield(lua, -2, "__newindex");
    lua_setmetatable(lua, -2);
    lua_setglobal(lua, kTableName);
}

} // namespace Private

bool InitVarFromLua(Private::VarBase& var, lua_State* lua, int index) {
    return var.AssignFromLua(Scripting::ReadValue(lua, index));
}

void InitLuaFromVar(const Private::VarBase& var, lua_State* lua, int table) {
    Private::SetRawField(lua, lua_absindex(lua, table), var.Name(), var.ToLua());
}

} // namespace Cfg
