/*
 * Fills bit grids and transposes them in whole 64-bit words, one 64 x 64 block at a time, keeping
 * the bits past the width at 0 as the unchecked reads need.
 */
#include "Engine/World/Path/wkBitGrid.h"

#include <algorithm>
#include <bit>

namespace {

constexpr int32_t kBlock = 64;

// Transposes a 64 x 64 block of bits in place: bit c of word r moves to bit r of word c.
void TransposeBlock(uint64_t (&block)[kBlock]) {
    uint64_t mask = 0x00000000FFFFFFFFull;
    // The halved span reshapes the mask: at 16 it is 0x0000FFFF0000FFFF.
    for (int32_t span = 32; span != 0; span >>= 1, mask ^= mask << span) {
        // Visits only rows whose span bit is clear; at span 32, row 31 steps to 64 and ends.
        for (int32_t r = 0; r < kBlock; r = (r + span + 1) & ~span) {
            const uint64_t swap = ((block[r] >> span) ^ block[r + span]) & mask;
            block[r] ^= swap << span;
            block[r + span] ^= swap;
        }
    }
}

} // namespace

// The one extra word serves WindowNear below the last row: at width 64, x = 127 reads row[2], past
// the closing 0.
wkBitGrid::wkBitGrid(int32_t width, int32_t height, bool value)
    : width(width), height(height), wordsPerRow((width + 63) / 64), stride(wordsPerRow + 2),
      words(static_cast<size_t>(stride) * (height + 2) + 1, 0) {
    if (value) {
        for (int32_t y = 0; y < height; ++y)
            std::fill_n(MutableRow(y), wordsPerRow, ~uint64_t{0});
    }
    ClearPadding();
}

void wkBitGrid::ClearPadding() {
    const int32_t spare = wordsPerRow * 64 - width;
    if (spare == 0)
        return;
    // Width 70 leaves 58 spare bits, so the last word keeps its low 6.
    const uint64_t keep = ~uint64_t{0} >> spare;
    for (int32_t y = 0; y < height; ++y)
        MutableRow(y)[wordsPerRow - 1] &= keep;
}

wkBitGrid wkBitGrid::Transposed() const {
    wkBitGrid out(height, width, false);
    uint64_t block[kBlock];
    for (int32_t by = 0; by < height; by += kBlock) {
        for (int32_t bx = 0; bx < width; bx += kBlock) {
            // Rows past the bottom must overwrite the previous block's bits with 0.
            for (int32_t r = 0; r < kBlock; ++r)
                block[r] = by + r < height ? Row(by + r)[bx >> 6] : 0;
            TransposeBlock(block);
            for (int32_t c = 0; c < kBlock && bx + c < width; ++c)
                out.MutableRow(bx + c)[by >> 6] = block[c];
        }
    }
    out.ClearPadding();
    return out;
}
