// Settings: typed global objects, defined in the source file that uses them.
//
//     Cfg::Var<unsigned> sv_watchdog_timeout("sv_watchdog_timeout", 30000, "Watchdog timeout, ms");
//     if (elapsedMs > sv_watchdog_timeout.Value()) ...
//
// A variable registers itself by name during static initialisation and takes its value from the user
// configuration through the Lua table "cfg" (CfgRegistry.h). Its changes are mirrored back into that table,
// unless it carries the flag NotMirrored. Code in another source file or another library finds it by name:
//
//     if (auto* cheats = Cfg::FindVar<bool>("g_cheats_enabled"); cheats && cheats->Value()) ...
//
// There is no lock: variables are built and destroyed single-threaded, changed on the main thread, and only
// read elsewhere.
#pragma once

#include "Stockpile/CfgRegistry.h"
#include "Stockpile/CfgValue.h"
#include "Stockpile/Log.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Cfg {

template <typename T>
class Var final : public Private::VarBase {
    static_assert(kIsValueType<T>, "a setting is a bool, int, unsigned, float, std::string or WindowHandle");

public:
    // Runs before a change: may refuse it (false) or adjust the new value.
    using Validator = std::function<bool(T current, T& next)>;

    Var(std::string name, T initial, std::string description = {}, uint32_t flags = 0)
        : VarBase(std::move(name), std::move(description), flags, kValueType<T>), value(initial),
          defaultValue(std::move(initial)) {
        Private::Register(*this);
    }

    ~Var() override { Private::Unregister(*this); }

    const T& Value() const { return value; }
    const T& Default() const { return defaultValue; }
    operator const T&() const { return value; }

    std::string ValueToString() const override { return Cfg::ValueToString(value); }
    bool IsChanged() const override { return !(value == defaultValue); }

    void AddValidator(Validator validator) { validators.push_back(std::move(validator)); }

    // Every validator runs, also after one has refused; the change stands only when all accept.
    bool RunValidators(const T& current, T& next) const {
        bool accepted = true;
        for (const Validator& validator : validators)
            accepted = validator(current, next) && accepted;
        return accepted;
    }

    // Stores the value when the variable is writable and the validators accept; false otherwise.
    bool Set(T next) {
        if (GetFlags() & ReadOnly) {
            SC_LOG(app, Info) << "'" << Name() << "': value is read only. Does not changed.";
            return false;
        }
        if (!RunValidators(value, next))
            return false;
        value = std::move(next);
        if (IsMirrored())
            Private::MirrorValue(*this);
        return true;
    }

    Scripting::Value ToLua() const override { return ValueToLua(value); }

    bool AssignFromLua(const Scripting::Value& from) override {
        T converted{};
        if (!ValueFromLua(from, converted))
            return false;
        value = std::move(converted);
        return true;
    }

    bool SetFromLua(const Scripting::Value& from) override {
        T converted{};
        if (!ValueFromLua(from, converted))
            return false;
        Set(std::move(converted));
        return true;
    }

private:
    T value;
    T defaultValue;
    std::vector<Validator> validators;
};

// The registered variable of that name and type, or null after a log record on `app`.
template <typename T>
Var<T>* FindVar(const std::string& name) {
    static_assert(kIsValueType<T>, "a setting is a bool, int, unsigned, float, std::string or WindowHandle");
    auto& vars = Private::GetGlobalVars();
    const auto found = vars.find(name);
    if (found == vars.end()) {
        SC_LOG(app, Error) << "Variable with name '" << name << "' does not exists";
        return nullptr;
    }
    // Every VarBase is a Var of the type that its tag names, so the tag makes the cast safe; it also holds
    // across libraries, which each have their own copy of the template.
    if (found->second->Type() != kValueType<T>) {
        SC_LOG(app, Error) << "Variable with name '" << name << "' have different type";
        return nullptr;
    }
    return static_cast<Var<T>*>(found->second);
}

} // namespace Cfg
