// The key bindings that "input.cfg" makes through the Lua functions "bind" and "unbind" (wkIKeyboard.h),
// and the calls of the bound actions.
#pragma once

#include "Engine/Api/wkIKeyboard.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

namespace Scripting {
class State;
}

class wkKeyBinder {
public:
    enum Modifier : uint32_t {
        Ctrl = 1,
        Shift = 2,
        Alt = 4,
    };

    // Provides "bind" and "unbind" in the state, which must outlive the binder; the binder takes them
    // away again when it ends.
    explicit wkKeyBinder(Scripting::State& lua);
    ~wkKeyBinder();
    wkKeyBinder(const wkKeyBinder&) = delete;
    wkKeyBinder& operator=(const wkKeyBinder&) = delete;

    // Throws std::invalid_argument for an unknown key, modifier or event word.
    void Bind(std::string_view keys, const std::string& action, std::string_view event);
    void Unbind(std::string_view keys, std::string_view event);

    // Calls the action bound to the key with exactly these modifiers for the event, if any.
    void Fire(uint32_t scanCode, uint32_t modifiers, int32_t kind, const wkKeyEvent& state);

    // The modifiers held in a key state, not counting the key itself.
    static uint32_t ModifiersOf(const wkKeyEvent& state, uint32_t scanCode);

private:
    using Binding = std::tuple<uint32_t, uint32_t, int32_t>; // scan code, modifiers, event kind

    static Binding Parse(std::string_view keys, std::string_view event);
    void Call(const std::string& action, int32_t kind, const wkKeyEvent& state);

    Scripting::State& lua;
    std::map<Binding, std::string> actions;
    std::set<std::string> reported;
};
