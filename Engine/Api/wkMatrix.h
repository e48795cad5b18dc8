// A 4 x 4 matrix for row vectors (p' = p x M), row by row: the translation stands in the last row.
#pragma once

#include <array>
#include <cstdint>

struct wkMatrix {
    std::array<float, 16> m = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& operator()(int row, int column) { return m[row * 4 + column]; }
    float operator()(int row, int column) const { return m[row * 4 + column]; }
};

// An ARGB colour: alpha in the top byte.
using wkColour = uint32_t;
