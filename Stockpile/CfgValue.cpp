/*
 * Turns Lua values into the types that settings hold, and those types into Lua values or text.
 * Each ValueFromLua overload tests the alternatives of the variant in turn, converts the first
 * that matches and answers false for the rest; text goes through Xml::ParseValue for every type
 * but strings and window handles. The other two families cannot fail. Nothing is shared between
 * calls, so a conversion depends on its arguments alone.
 */
#include "Stockpile/CfgValue.h"

#include "Stockpile/Xml.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Cfg {
namespace {

// A whole Lua number within the range of T, or a text that parses as T.
template <typename T>
bool WholeNumberFromLua(const Scripting::Value& from, T& out) {
    // For int and unsigned both bounds are exact in a double, so the range test below is not
    // blurred by rounding.
    constexpr auto kLowest = static_cast<lua_Number>(std::numeric_limits<T>::lowest());
    constexpr auto kHighest = static_cast<lua_Number>(std::numeric_limits<T>::max());
    if (const auto* integer = std::get_if<lua_Integer>(&from)) {
        // Compared as lua_Integer, wide enough for the bounds of int and unsigned: -1 for an
        // unsigned is below 0 and refused, not wrapped to 4294967295.
        if (*integer < static_cast<lua_Integer>(std::numeric_limits<T>::lowest()) ||
            *integer > static_cast<lua_Integer>(std::numeric_limits<T>::max()))
            return false;
        out = static_cast<T>(*integer);
        return true;
    }
    if (const auto* number = std::get_if<lua_Number>(&from)) {
        // The negated range test also refuses NaN, for which both comparisons are false. It must
        // precede the cast, which is undefined for a number out of range. 40.0 passes as 40; 3.5
        // truncates to 3, differs and is refused.
        if (!(*number >= kLowest && *number <= kHighest) || std::trunc(*number) != *number)
            return false;
        out = static_cast<T>(*number);
        return true;
    }
    if (const auto* text = std::get_if<std::string>(&from))
        return Xml::ParseValue(*text, out);
    return false;
}

// Gives the fewest digits that read back as the same value of type T, whatever the locale. A float
// must arrive as a float: 0.1f gives "0.1", but widened to double it would give
// "0.10000000149011612".
template <typename T>
std::string ShortestText(T value) {
    // Room for the longest 64-bit integer or shortest-form double, so the error code needs no
    // check. to_chars writes no terminator; the end pointer sets the length.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

} // namespace

bool ValueFromLua(const Scripting::Value& from, bool& out) {
    if (const auto* flag = std::get_if<bool>(&from)) {
        out = *flag;
        return true;
    }
    if (const auto* integer = std::get_if<lua_Integer>(&from)) {
        out = *integer != 0;
        return true;
    }
    if (const auto* number = std::get_if<lua_Number>(&from)) {
        out = *number != 0;
        return true;
    }
    if (const auto* text = std::get_if<std::string>(&from))
        return Xml::ParseValue(*text, out);
    return false;
}

bool ValueFromLua(const Scripting::Value& from, int& out) {
    return WholeNumberFromLua(from, out);
}

bool ValueFromLua(const Scripting::Value& from, unsigned& out) {
    return WholeNumberFromLua(from, out);
}

// Fractions are welcome here, so there is no whole-number test. Large integers round to the
// nearest float: 16777217 becomes 16777216.
bool ValueFromLua(const Scripting::Value& from, float& out) {
    if (const auto* integer = std::get_if<lua_Integer>(&from)) {
        out = static_cast<float>(*integer);
        return true;
    }
    if (const auto* number = std::get_if<lua_Number>(&from)) {
        out = static_cast<float>(*number);
        return true;
    }
    if (const auto* text = std::get_if<std::string>(&from))
        return Xml::ParseValue(*text, out);
    return false;
}

// A value written without quotes still fits a text setting: 40 and 40.0 both become "40", and true
// becomes "true". Nil and pointers are refused.
bool ValueFromLua(const Scripting::Value& from, std::string& out) {
    if (const auto* text = std::get_if<std::string>(&from)) {
        out = *text;
        return true;
    }
    if (const auto* integer = std::get_if<lua_Integer>(&from)) {
        out = ShortestText(*integer);
        return true;
    }
    if (const auto* number = std::get_if<lua_Number>(&from)) {
        out = ShortestText(*number);
        return true;
    }
    if (const auto* flag = std::get_if<bool>(&from)) {
        out = ValueToString(*flag);
        return true;
    }
    return false;
}

// Nil clears the handle; apart from that only a pointer converts.
bool ValueFromLua(const Scripting::Value& from, WindowHandle& out) {
    if (std::holds_alternative<std::monostate>(from)) {
        out = {};
        return true;
    }
    if (const auto* pointer = std::get_if<void*>(&from)) {
        out = {*pointer};
        return true;
    }
    return false;
}

Scripting::Value ValueToLua(bool value) {
    return value;
}

Scripting::Value ValueToLua(int value) {
    return static_cast<lua_Integer>(value);
}

// Widening keeps the upper half of the range positive: 4294967295 reaches Lua as that number.
Scripting::Value ValueToLua(unsigned value) {
    return static_cast<lua_Integer>(value);
}

Scripting::Value ValueToLua(float value) {
    return static_cast<lua_Number>(value);
}

Scripting::Value ValueToLua(const std::string& value) {
    return value;
}

Scripting::Value ValueToLua(WindowHandle value) {
    return value.native;
}

std::string ValueToString(bool value) {
    return value ? "true" : "false";
}

std::string ValueToString(int value) {
    return ShortestText(value);
}

std::string ValueToString(unsigned value) {
    return ShortestText(value);
}

std::string ValueToString(float value) {
    return ShortestText(value);
}

std::string ValueToString(const std::string& value) {
    return value;
}

std::string ValueToString(WindowHandle value) {
    // Two hex digits per byte fit the largest address exactly; a null handle gives "0x0".
    std::array<char, 2 * sizeof(void*)> digits{};
    const auto address = reinterpret_cast<std::uintptr_t>(value.native);
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), address, 16);
    return "0x" + std::string(digits.data(), result.ptr);
}

} // namespace Cfg
