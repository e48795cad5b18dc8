// A rectangle of bits kept as rows of 64-bit words: bit x of row y is cell (x, y). Everything outside
// the rectangle reads as 0, so a set bit always means a cell inside it.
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
        return (Row(y)[x >> 6] >> (x & 63)) & 1;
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
        const uint64_t* row = Row(y);
        if (x < 0)
            return row[0] << -x;
        const int32_t word = x >> 6;
        const int32_t shift = x & 63;
        uint64_t bits = row[word] >> shift;
        if (shift != 0 && word + 1 < wordsPerRow)
            bits |= row[word + 1] << (64 - shift);
        return bits;
    }

    const uint64_t* Row(int32_t y) const { return words.data() + static_cast<std::size_t>(y) * wordsPerRow; }
    uint64_t* MutableRow(int32_t y) { return words.data() + static_cast<std::size_t>(y) * wordsPerRow; }

    // The same bits with x and y swapped.
    wkBitGrid Transposed() const;

private:
    void ClearPadding();

    int32_t width = 0;
    int32_t height = 0;
    int32_t wordsPerRow = 0;
    std::vector<uint64_t> words;
};
