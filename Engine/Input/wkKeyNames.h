// The keys by name, by DirectInput scan code and by the window system's scan code.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace wkKeyNames {

// Scan codes that the game reads by number.
enum ScanCode : uint32_t {
    LeftCtrl = 29,
    LeftShift = 42,
    RightShift = 54,
    LeftAlt = 56,
    RightCtrl = 157,
    RightAlt = 184,
};

// The scan code of a key name, blind to case ("A", "F1", "Numpad8", "PageUp"); none for another.
std::optional<uint32_t> FromName(std::string_view name);
// The scan code of a key as the window system numbers it; none for a key the game has no code for.
std::optional<uint32_t> FromWindowScanCode(int32_t windowScanCode);

} // namespace wkKeyNames
