// The open list of the path search: cells by their estimated total cost, cheapest first, and among
// equal estimates the one with the higher cost so far, which lies nearer the goal. A binary heap that
// knows where each cell sits, so a cheaper way to a waiting cell moves it up rather than adding it twice.
#pragma once

#include <cstdint>
#include <vector>

class wkPathOpenList {
public:
    // Empties the list for a grid of that many cells.
    void Reset(uint32_t cells);
    bool IsEmpty() const { return heap.empty(); }
    // Adds the cell, or gives a waiting cell its new, lower costs.
    void Put(uint32_t cell, double estimate, double cost);
    // Takes off the cheapest cell.
    uint32_t Take();

private:
    static constexpr uint32_t kAbsent = UINT32_MAX;

    struct Entry {
        double estimate;
        double cost;
        uint32_t cell;
    };

    static bool Before(const Entry& a, const Entry& b) {
        return a.estimate < b.estimate || (a.estimate == b.estimate && a.cost > b.cost);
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
