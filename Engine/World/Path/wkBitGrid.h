// A rectangle of bits kept as rows of 64-bit words: bit x of row y is cell (x, y). Everything outside
// the rectangle reads as 0, so a set bit always means a cell inside it. Each row is kept between two
// words of 0 and the rows between two rows of 0, so that the reads near the rectangle need no bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class wkBitGrid {
public:
    wkBitGrid() = default;
    wkBitGrid(int32_t width, int32_t height, bool value);

    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }
    int32_t GetWordsPerRow() const { return wordsPerRow; }

    bool Get(int32_t x, int32_t y) const {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return false;
        return GetNear(x, y);
    }
    void Set(int32_t x, int32_t y, bool value) {
        uint64_t& word = MutableRow(y)[x >> 6];
        const uint64_t bit = uint64_t{1} << (x & 63);
        word = value ? (word | bit) : (word & ~bit);
    }

    // The 64 cells x .. x + 63 of row y; bit i is cell x + i. Any x and y are allowed.
    uint64_t Window(int32_t x, int32_t y) const {
        if (y < 0 || y >= height || x >= width || x <= -64)
            return 0;
        return WindowNear(NearRow(y), x);
    }

    // Cell (x, y) for -64 < x < width + 64 and -1 <= y <= height, without a bounds check.
    bool GetNear(int32_t x, int32_t y) const { return (NearRow(y)[x >> 6] >> (x & 63)) & 1; }
    // The 64 cells x .. x + 63 of row y as Window gives them, for -64 < x < width + 64 and
    // -1 <= y <= height, without a bounds check.
    uint64_t WindowNear(int32_t x, int32_t y) const { return WindowNear(NearRow(y), x); }
    // Row y as WindowNear reads it, for -1 <= y <= height.
    const uint64_t* NearRow(int32_t y) const {
        return words.data() + static_cast<std::size_t>(y + 1) * stride + 1;
    }
    static uint64_t WindowNear(const uint64_t* row, int32_t x) {
        const int32_t word = x >> 6;
        const int32_t shift = x & 63;
        // Two shifts, so that a shift of 0 takes nothing from the next word.
        return (row[word] >> shift) | ((row[word + 1] << 1) << (63 - shift));
    }

    // The wordsPerRow words of row y, 0 <= y < height.
    const uint64_t* Row(int32_t y) const { return NearRow(y); }
    uint64_t* MutableRow(int32_t y) { return words.data() + static_cast<std::size_t>(y + 1) * stride + 1; }

    // The same bits with x and y swapped.
    wkBitGrid Transposed() const;

private:
    void ClearPadding();

    int32_t width = 0;
    int32_t height = 0;
    int32_t wordsPerRow = 0;
    int32_t stride = 2; // wordsPerRow and the word of 0 on each side
    std::vector<uint64_t> words;
};
