/*
 * Checks the bit grid's reads, cell by cell and 64 cells at a time, at and beyond its edges, then
 * its transposition, and last the regions built from such a grid. Random grids come from fixed
 * seeds, so a failure repeats with the same cells.
 */
#include "Engine/World/Path/wkBitGrid.h"
#include "Engine/World/Path/wkPathRegions.h"

#include <gtest/gtest.h>

#include <random>

namespace {

wkBitGrid RandomBits(int32_t width, int32_t height, uint32_t seed) {
    std::mt19937 random(seed);
    std::bernoulli_distribution set(0.5);
    wkBitGrid bits(width, height, false);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x)
            bits.Set(x, y, set(random));
    }
    return bits;
}

// Bit 0 of a window is the cell at the given x, and higher bits are the cells to its right. A
// width of 70 needs more than one window.
TEST(BitGrid, WindowsReadZeroOutsideTheRectangle) {
    const wkBitGrid bits(70, 3, true);
    EXPECT_EQ(bits.Window(0, 1), ~uint64_t{0});
    // The low three bits stand for cells -3 to -1, which are off the grid and read as zero.
    EXPECT_EQ(bits.Window(-3, 1), ~uint64_t{0} << 3);
    EXPECT_EQ(bits.Window(10, 1), ~uint64_t{0} >> 4); // cells 10 .. 69, then off the right edge
    EXPECT_EQ(bits.Window(-64, 1), 0u);
    EXPECT_EQ(bits.Window(70, 1), 0u);
    EXPECT_EQ(bits.Window(0, -1), 0u);
    EXPECT_EQ(bits.Window(0, 3), 0u);
    EXPECT_FALSE(bits.Get(70, 0));
    EXPECT_FALSE(bits.Get(-1, 0));
}

// The unchecked reads near the rectangle see exactly what the checked ones see: nothing of a row's
// neighbours, nothing past either edge, also on a full grid and after a copy.
TEST(BitGrid, ReadsNearTheRectangleAgreeWithTheCheckedOnes) {
    // Widths at and just past multiples of 64, where a row ends exactly with a window or a few
    // bits into the next.
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{64, 2}, std::pair{65, 3}, std::pair{130, 4}}) {
        for (const bool full : {true, false}) {
            wkBitGrid made = full ? wkBitGrid(w, h, true) : RandomBits(w, h, static_cast<uint32_t>(w + h));
            // Sets the far corner, so that even a random grid has a bit at the very end that a
            // wrong read could miss or pick up.
            made.Set(w - 1, h - 1, true);
            const wkBitGrid bits = made;
            for (int32_t y = -1; y <= h; ++y) {
                // From -63, where only the top bit of the window can reach cell 0, to 63 cells
                // past the right edge.
                for (int32_t x = -63; x < w + 64; ++x) {
                    ASSERT_EQ(bits.GetNear(x, y), bits.Get(x, y)) << w << "x" << h << " at " << x << "," << y;
                    ASSERT_EQ(bits.WindowNear(x, y), bits.Window(x, y))
                        << w << "x" << h << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(BitGrid, TransposingSwapsEveryCell) {
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{64, 64}, std::pair{130, 70}, std::pair{3, 200}}) {
        const wkBitGrid bits = RandomBits(w, h, static_cast<uint32_t>(w * 1000 + h));
        const wkBitGrid turned = bits.Transposed();
        ASSERT_EQ(turned.GetWidth(), h);
        ASSERT_EQ(turned.GetHeight(), w);
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x)
                ASSERT_EQ(turned.Get(y, x), bits.Get(x, y)) << w << "x" << h << " at " << x << "," << y;
        }
        // The turned grid is h wide, so this window starts on its last column. Bit 0 is that cell,
        // and all bits above it must be clear.
        EXPECT_EQ(turned.Window(h - 1, 0) >> 1, 0u) << "no bits past the right edge";
    }
}

TEST(PathRegions, CellsJoinThroughEdgesOnly) {
    // Two cells touching at a corner are apart: no step may cut between two blocked cells.
    const char* rows[] = {
        "..#...",
        "..#.#.",
        "##.##.",
        "......",
    };
    wkBitGrid open(6, 4, false);
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 6; ++x)
            open.Set(x, y, rows[y][x] == '.');
    }
    const wkPathRegions regions(open);
    EXPECT_EQ(regions.Get(0, 0), regions.Get(1, 1));
    EXPECT_EQ(regions.Get(2, 0), wkPathRegions::kNone);
    // (1, 1) and (2, 2) touch at a corner only, with (2, 1) and (1, 2) blocked between them, so
    // the left part stays a region of its own.
    EXPECT_NE(regions.Get(0, 0), regions.Get(2, 2));
    EXPECT_EQ(regions.Get(2, 2), regions.Get(3, 0)); // around through the right-hand column
    // Off the grid the answer is the same as for a blocked cell.
    EXPECT_EQ(regions.Get(-1, 0), wkPathRegions::kNone);
    EXPECT_EQ(regions.Get(0, 4), wkPathRegions::kNone);
}

} // namespace
