/*
 * Connects key events to actions named in Lua. The script functions "bind" and "unbind" pass their
 * text to Parse, which makes the key of the `actions` map from scan code, modifiers and event
 * kind. Fire looks up the same triple and Call runs the action, either a native function or a Lua
 * one. The map holds only action names, so an action may be defined or replaced after it was
 * bound.
 */
#include "wkKeyBinder.h"

#include "Stockpile/Log.h"
#include "Stockpile/Scripting.h"

#include "wkKeyNames.h"

#include <cctype>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr const char* kBindFunction = "bind";
constexpr const char* kUnbindFunction = "unbind";

struct Word {
    const char* text;
    uint32_t value;
};

constexpr Word kModifierWords[] = {
    {"ctrl", wkKeyBinder::Ctrl},
    {"shift", wkKeyBinder::Shift},
    {"alt", wkKeyBinder::Alt},
};

constexpr Word kEventWords[] = {
    {"press", KeyPressed},
    {"release", KeyReleased},
    {"hold", KeyHeld},
    {"double", KeyDoublePressed},
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Only the text is lowered, so the words in the tables must be written in lower case.
std::optional<uint32_t> FindWord(std::span<const Word> words, std::string_view text) {
    const std::string lower = Lower(text);
    for (const Word& word : words) {
        if (lower == word.text)
            return word.value;
    }
    return std::nullopt;
}

// Gives at least one part, so Parse may call back() even on empty text. "Ctrl+" gives "Ctrl" and
// an empty part, which Parse then refuses as an unknown key.
std::vector<std::string_view> SplitOnPlus(std::string_view keys) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == '+') {
            parts.push_back(keys.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(keys.substr(start));
    return parts;
}

std::string ArgumentText(lua_State* state, int index) {
    size_t length = 0;
    // Lua accepts a number here too and turns it into text, so bind(1, "x") means the key "1".
    // Other types raise a Lua error.
    const char* text = luaL_checklstring(state, index, &length);
    return std::string(text, length);
}

} // namespace

wkKeyBinder::wkKeyBinder(Scripting::State& lua) : lua(lua) {
    // The function captures `this`, which is why the destructor has to remove it from the state.
    lua.SetFunction(kBindFunction, [this](lua_State* state) {
        const std::string keys = ArgumentText(state, 1);
        const std::string action = ArgumentText(state, 2);
        // Without an event argument the binding is for "press"; "unbind" does the same, so the two
        // match.
        const std::string event = lua_isnoneornil(state, 3) ? "press" : ArgumentText(state, 3);
        Bind(keys, action, event);
        return 0;
    });
    lua.SetFunction(kUnbindFunction, [this](lua_State* state) {
        const std::string keys = ArgumentText(state, 1);
        const std::string event = lua_isnoneornil(state, 2) ? "press" : ArgumentText(state, 2);
        Unbind(keys, event);
        return 0;
    });
}

wkKeyBinder::~wkKeyBinder() {
    for (const char* name : {kBindFunction, kUnbindFunction}) {
        lua_pushnil(lua.Lua());
        lua_setglobal(lua.Lua(), name);
    }
}

// "Ctrl+Shift+F5" with "press" gives scan code 0x3F, modifiers 1 | 2 = 3 and KeyPressed. The last
// part is the key and the parts before it are modifiers, in any order; a repeated one changes
// nothing.
wkKeyBinder::Binding wkKeyBinder::Parse(std::string_view keys, std::string_view event) {
    const auto kind = FindWord(kEventWords, event);
    if (!kind)
        throw std::invalid_argument("unknown key event '" + std::string(event) + "'");
    const std::vector<std::string_view> parts = SplitOnPlus(keys);
    uint32_t modifiers = 0;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        const auto modifier = FindWord(kModifierWords, parts[i]);
        if (!modifier)
            throw std::invalid_argument("unknown modifier '" + std::string(parts[i]) + "'");
        modifiers |= *modifier;
    }
    const auto scanCode = wkKeyNames::FromName(parts.back());
    if (!scanCode)
        throw std::invalid_argument("unknown key '" + std::string(parts.back()) + "'");
    return {*scanCode, modifiers, static_cast<int32_t>(*kind)};
}

void wkKeyBinder::Bind(std::string_view keys, const std::string& action, std::string_view event) {
    // Parse comes first, so text it refuses leaves the bindings as they were. Binding the same
    // combination again replaces its action.
    actions.insert_or_assign(Parse(keys, event), action);
}

void wkKeyBinder::Unbind(std::string_view keys, std::string_view event) {
    actions.erase(Parse(keys, event));
}

uint32_t wkKeyBinder::ModifiersOf(const wkKeyEvent& state, uint32_t scanCode) {
    using namespace wkKeyNames;
    // The key itself is left out so that a modifier can be bound alone: pressing LeftCtrl by
    // itself gives 0, which matches a binding of "LeftCtrl". With RightCtrl also held the result
    // is Ctrl.
    const auto held = [&](uint32_t code) { return code != scanCode && state.IsDown(code); };
    uint32_t modifiers = 0;
    if (held(LeftCtrl) || held(RightCtrl))
        modifiers |= Ctrl;
    if (held(LeftShift) || held(RightShift))
        modifiers |= Shift;
    if (held(LeftAlt) || held(RightAlt))
        modifiers |= Alt;
    return modifiers;
}

void wkKeyBinder::Fire(uint32_t scanCode, uint32_t modifiers, int32_t kind, const wkKeyEvent& state) {
    // The match is exact: with Ctrl held, a binding of plain "A" does not fire.
    const auto found = actions.find({scanCode, modifiers, kind});
    if (found != actions.end())
        Call(found->second, kind, state);
}

void wkKeyBinder::Call(const std::string& action, int32_t kind, const wkKeyEvent& state) {
    lua_State* L = lua.Lua();
    const int type = lua_getglobal(L, action.c_str());
    if (type == LUA_TLIGHTUSERDATA) {
        // The game stores its native actions under their names as plain function addresses.
        const auto callback = reinterpret_cast<wkKeyBindingAction>(lua_touserdata(L, -1));
        // The address is already copied, so the Lua stack is put back in balance before native
        // code runs.
        lua_pop(L, 1);
        callback(kind, state);
        return;
    }
    if (type == LUA_TFUNCTION) {
        lua_pushinteger(L, kind);
        // The call takes the function and its argument off the stack; on an error it leaves one
        // message, which is popped after logging.
        if (lua_pcall(L, 1, 0, 0) != LUA_OK) {
            SC_LOG(app, Error) << "wkKeyBinder: the action '" << action
                               << "' failed: " << lua_tostring(L, -1);
            lua_pop(L, 1);
        }
        return;
    }
    lua_pop(L, 1);
    // Warns once for each action name, since a held key could otherwise fill the log.
    if (reported.insert(action).second) {
        SC_LOG(app, Warning) << "wkKeyBinder: a key is bound to '" << action << "', which is no action.";
    }
}
