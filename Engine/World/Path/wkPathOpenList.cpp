/*
 * A binary min-heap with a side table of slots, through which Put finds a waiting cell directly.
 * Both sifts move a hole through the heap and write the entry once at the end, while Place keeps
 * the table true. Reset sizes the table, so it must run before the first Put.
 */
#include "Engine/World/Path/wkPathOpenList.h"

void wkPathOpenList::Reset(uint32_t cells) {
    if (position.size() != cells)
        position.assign(cells, kAbsent);
    for (const Entry& entry : heap)
        position[entry.cell] = kAbsent;
    heap.clear();
}

void wkPathOpenList::Put(uint32_t cell, double estimate, double cost) {
    const Entry entry = Make(cell, estimate, cost);
    // A waiting cell can only move up here, so costs that sort later than its old ones would break
    // the heap order.
    if (position[cell] != kAbsent) {
        SiftUp(position[cell], entry);
        return;
    }
    heap.push_back(entry);
    SiftUp(static_cast<uint32_t>(heap.size() - 1), entry);
}

uint32_t wkPathOpenList::Take() {
    const uint32_t cell = heap.front().cell;
    position[cell] = kAbsent;
    // Copied before the pop; if it was the sole entry, it is the taken one and is not put back.
    const Entry last = heap.back();
    heap.pop_back();
    if (!heap.empty())
        SiftDown(0, last);
    return cell;
}

void wkPathOpenList::SiftUp(uint32_t slot, Entry entry) {
    while (slot > 0) {
        const uint32_t parent = (slot - 1) / 2;
        if (!Before(entry, heap[parent]))
            break;
        Place(slot, heap[parent]);
        slot = parent;
    }
    Place(slot, entry);
}

void wkPathOpenList::SiftDown(uint32_t slot, Entry entry) {
    const uint32_t count = static_cast<uint32_t>(heap.size());
    for (;;) {
        uint32_t child = 2 * slot + 1;
        if (child >= count)
            break;
        if (child + 1 < count && Before(heap[child + 1], heap[child]))
            ++child;
        if (!Before(heap[child], entry))
            break;
        Place(slot, heap[child]);
        slot = child;
    }
    Place(slot, entry);
}
