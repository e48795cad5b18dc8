// The open list of the path search: cells by their estimated total cost, cheapest first, and among
// equal estimates the one with the higher cost so far, which lies nearer the goal. A binary heap that
// knows where each cell sits, so a cheaper way to a waiting cell moves it up rather than adding it twice.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

class wkPathOpenList {
public:
    // Empties the list for a grid of that many cells.
    void Reset(uint32_t cells);
    bool IsEmpty() const { return heap.empty(); }
    // Adds the cell, or gives a waiting cell its new, lower costs. Costs are never negative.
    void Put(uint32_t cell, double estimate, double cost);
    // Takes off the cheapest cell.
    uint32_t Take();

private:
    static constexpr uint32_t kAbsent = UINT32_MAX;

    // The two costs as the one number that orders entries as the list takes them: the bits of a double
    // that is not negative order as the double does, and the cost's bits are turned over so that the
    // higher cost comes first. One comparison without branches, as ties of the estimate are common.
    struct Entry {
        uint64_t estimate;
        uint64_t costTurned;
        uint32_t cell;
    };

    static Entry Make(uint32_t cell, double estimate, double cost) {
        return {std::bit_cast<uint64_t>(estimate), ~std::bit_cast<uint64_t>(cost), cell};
    }
    static bool Before(const Entry& a, const Entry& b) {
        const unsigned __int128 ka = (static_cast<unsigned __int128>(a.estimate) << 64) | a.costTurned;
        const unsigned __int128 kb = (static_cast<unsigned __int128>(b.estimate) << 64) | b.costTurned;
        return ka < kb;
    }
    void Place(uint32_t slot, const Entry& entry) {
        heap[slot] = entry;
        position[entry.cell] = slot;
    }
    void SiftUp(uint32_t slot, Entry entry);
    void SiftDown(uint32_t slot, Entry entry);

    std::vector<Entry> heap;
    std::vector<uint32_t> position; // per cell: its slot in the heap, or kAbsent
};
