// The colour of a player slot whose player has no colour of its own: the wound effects, the building
// marker, the selection circles, the minimap's markers and the chat lines of that player take it.
#pragma once

#include <cstdint>
#include <iterator>

inline constexpr uint32_t kDefaultPlayerColours[] = {0xFFFF7F00, 0xFFFFFF00, 0xFF00FF00, 0xFF00FFFF,
                                                     0xFF0000FF, 0xFFFF00FF, 0xFFFF0000, 0xFF7F007F};

// ARGB: slots 1 to 8 have colours of their own, every other slot white.
constexpr uint32_t DefaultPlayerColor(uint32_t slot) {
    return slot >= 1 && slot <= std::size(kDefaultPlayerColours) ? kDefaultPlayerColours[slot - 1]
                                                                 : 0xFFFFFFFF;
}
