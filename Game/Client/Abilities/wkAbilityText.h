// The words of the ability file are matched after lower-casing them, whatever the locale.
#pragma once

#include <string>

namespace wkAbilityText {

inline std::string AsciiLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace wkAbilityText
