// The vocabulary of the path search: cells, areas, footprints, layers and the eight direction codes.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

struct wkPathCell {
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(const wkPathCell&, const wkPathCell&) = default;
};

// Half-size of a unit's body in cells: a unit on (x, y) covers x - fx .. x + fx and y - fy .. y + fy.
struct wkPathFootprint {
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(const wkPathFootprint&, const wkPathFootprint&) = default;
};

// An inclusive rectangle of cells; empty when a low corner lies past the high one.
struct wkPathArea {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = -1;
    int32_t y1 = -1;

    static wkPathArea Around(wkPathCell cell, wkPathFootprint half) {
        return {cell.x - half.x, cell.y - half.y, cell.x + half.x, cell.y + half.y};
    }
    bool IsEmpty() const { return x0 > x1 || y0 > y1; }
    bool Contains(wkPathCell c) const { return c.x >= x0 && c.x <= x1 && c.y >= y0 && c.y <= y1; }
    wkPathArea Grown(wkPathFootprint by) const { return {x0 - by.x, y0 - by.y, x1 + by.x, y1 + by.y}; }
    wkPathArea Clipped(int32_t width, int32_t height) const {
        return {std::max(x0, 0), std::max(y0, 0), std::min(x1, width - 1), std::min(y1, height - 1)};
    }

    friend bool operator==(const wkPathArea&, const wkPathArea&) = default;
};

// Standing units block only their own layer: aircraft pass over ground units and the other way round.
// Terrain and buildings block both.
enum class wkPathLayer : uint8_t { Ground = 0, Air = 1 };
constexpr uint32_t kPathLayerCount = 2;

// Direction codes of the unit's path, clockwise from north (y grows southward).
struct wkPathStep {
    int32_t dx;
    int32_t dy;
};
constexpr std::array<wkPathStep, 8> kPathSteps = {{
    {0, -1},
    {+1, -1},
    {+1, 0},
    {+1, +1},
    {0, +1},
    {-1, +1},
    {-1, 0},
    {-1, -1},
}};

// The code of a single step; the components must lie in -1..1 and not both be 0.
constexpr uint8_t PathDirectionCode(int32_t dx, int32_t dy) {
    for (uint8_t code = 0; code < kPathSteps.size(); ++code) {
        if (kPathSteps[code].dx == dx && kPathSteps[code].dy == dy)
            return code;
    }
    return 0;
}
