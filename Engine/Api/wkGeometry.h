// The small value types that the map, its entities and the game exchange.
#pragma once

#include <cstdint>

// A map cell: x, then y. World position = cell x 10. (-1, -1) means none.
struct UnitCell {
    int16_t x = 0;
    int16_t y = 0;

    friend bool operator==(const UnitCell&, const UnitCell&) = default;
};

// A map's extent in cells; both sides are multiples of the sector side.
struct wkMapSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

// A point in world units: x and z span the ground, y is up. A cell is 10 world units wide.
struct wkPoint3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// An axis-aligned box in world units.
struct wkBox {
    wkPoint3 min;
    wkPoint3 max;
};

// World units per cell side.
inline constexpr float kWorldUnitsPerCell = 10.0f;
// Units are filed by sectors of this many cells a side.
inline constexpr int kSectorCells = 64;
