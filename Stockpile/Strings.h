// Text compared without regard to case, for file names and other names the player types.
//
// The game's text is 8-bit Windows-1252, so case folds by that code page, never by the locale: "É" and "é"
// are one letter, as are "Š" and "š".
//
//     Strings::ci_string name = "Quick.SAV";
//     if (name == "quick.sav") ...
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace Strings {
namespace Private {

// Windows-1252 upper case to lower case; every other byte maps to itself.
constexpr std::array<unsigned char, 256> MakeLowerTable() {
    std::array<unsigned char, 256> table{};
    for (size_t c = 0; c < table.size(); ++c)
        table[c] = static_cast<unsigned char>(c);
    for (unsigned char c = 'A'; c <= 'Z'; ++c)
        table[c] = static_cast<unsigned char>(c + ('a' - 'A'));
    constexpr unsigned char kMultiplication = 0xD7;
    for (unsigned c = 0xC0; c <= 0xDE; ++c)
        if (c != kMultiplication)
            table[c] = static_cast<unsigned char>(c + 0x20);
    table[0x8A] = 0x9A; // S with caron
    table[0x8C] = 0x9C; // ligature OE
    table[0x8E] = 0x9E; // Z with caron
    table[0x9F] = 0xFF; // Y with diaeresis
    return table;
}

inline constexpr std::array<unsigned char, 256> kLower = MakeLowerTable();

constexpr char FoldCase(char c) {
    return static_cast<char>(kLower[static_cast<unsigned char>(c)]);
}

struct ci_char_traits : std::char_traits<char> {
    static constexpr bool eq(char a, char b) { return FoldCase(a) == FoldCase(b); }
    static constexpr bool lt(char a, char b) {
        return static_cast<unsigned char>(FoldCase(a)) < static_cast<unsigned char>(FoldCase(b));
    }
    static constexpr int compare(const char* a, const char* b, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            if (lt(a[i], b[i]))
                return -1;
            if (lt(b[i], a[i]))
                return 1;
        }
        return 0;
    }
    static constexpr const char* find(const char* text, size_t count, char c) {
        for (size_t i = 0; i < count; ++i)
            if (eq(text[i], c))
                return text + i;
        return nullptr;
    }
};

} // namespace Private

using ci_string = std::basic_string<char, Private::ci_char_traits>;
using ci_string_view = std::basic_string_view<char, Private::ci_char_traits>;

inline ci_string ToCi(std::string_view text) {
    return {text.data(), text.size()};
}

inline std::string FromCi(ci_string_view text) {
    return {text.data(), text.size()};
}

} // namespace Strings
