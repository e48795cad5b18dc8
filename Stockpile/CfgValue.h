// The value types of settings and their conversions to Lua and to text.
//
// The user configuration file usually gives values as quoted text, so every type also parses from text:
// bools from "true"/"false", "yes"/"no" or a number, numbers without regard to the locale. A conversion
// that does not fit (text that is no number, a negative number for an unsigned, 3.5 for an int) fails.
#pragma once

#include "Platform/Export.h"
#include "Stockpile/Scripting.h"

#include <string>

namespace Cfg {

// The native window of the program, held by a read-only setting for the code that needs it.
struct WindowHandle {
    void* native = nullptr;
    bool operator==(const WindowHandle&) const = default;
};

enum class ValueType { Bool, Int, Unsigned, Float, String, Window };

template <typename T>
inline constexpr bool kIsValueType = false;
template <typename T>
inline constexpr ValueType kValueType = ValueType::Bool;

#define SC_CFG_VALUE_TYPE(type, tag)                                                                         \
    template <>                                                                                              \
    inline constexpr bool kIsValueType<type> = true;                                                         \
    template <>                                                                                              \
    inline constexpr ValueType kValueType<type> = ValueType::tag;

SC_CFG_VALUE_TYPE(bool, Bool)
SC_CFG_VALUE_TYPE(int, Int)
SC_CFG_VALUE_TYPE(unsigned, Unsigned)
SC_CFG_VALUE_TYPE(float, Float)
SC_CFG_VALUE_TYPE(std::string, String)
SC_CFG_VALUE_TYPE(WindowHandle, Window)
#undef SC_CFG_VALUE_TYPE

SC_EXPORT bool ValueFromLua(const Scripting::Value& from, bool& out);
SC_EXPORT bool ValueFromLua(const Scripting::Value& from, int& out);
SC_EXPORT bool ValueFromLua(const Scripting::Value& from, unsigned& out);
SC_EXPORT bool ValueFromLua(const Scripting::Value& from, float& out);
SC_EXPORT bool ValueFromLua(const Scripting::Value& from, std::string& out);
SC_EXPORT bool ValueFromLua(const Scripting::Value& from, WindowHandle& out);

SC_EXPORT Scripting::Value ValueToLua(bool value);
SC_EXPORT Scripting::Value ValueToLua(int value);
SC_EXPORT Scripting::Value ValueToLua(unsigned value);
SC_EXPORT Scripting::Value ValueToLua(float value);
SC_EXPORT Scripting::Value ValueToLua(const std::string& value);
SC_EXPORT Scripting::Value ValueToLua(WindowHandle value);

// Text that ValueFromLua turns back into the same value ("true", "42", "0.1", the text itself).
SC_EXPORT std::string ValueToString(bool value);
SC_EXPORT std::string ValueToString(int value);
SC_EXPORT std::string ValueToString(unsigned value);
SC_EXPORT std::string ValueToString(float value);
SC_EXPORT std::string ValueToString(const std::string& value);
SC_EXPORT std::string ValueToString(WindowHandle value);

} // namespace Cfg
