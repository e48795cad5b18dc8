// A map cell as it travels in a packet: u16 x, then u16 y, each the two's complement of a signed 16-bit
// coordinate, so that all bits set read back as -1 and (-1, -1) stands for no cell.
#pragma once

#include <cstdint>

struct NetPoint {
    int16_t x = -1;
    int16_t y = -1;

    static constexpr NetPoint None() { return {}; }
    constexpr bool IsNone() const { return x == -1 && y == -1; }
    friend constexpr bool operator==(const NetPoint&, const NetPoint&) = default;
};
