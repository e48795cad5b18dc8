/*
 * Keeps the open bits, the occupant counts and the free bits derived from both in step. An edit
 * that alters an open or free cell ends in Record, whose numbered journal lets readers redo just
 * the changed areas. Occupy and Vacate share Hold, which touches the free bits only when a cell
 * passes between empty and held.
 */
#include "Engine/World/Path/wkPathGrid.h"

#include <limits>

// The parameters hide the members of the same name, so `this->` is what picks the clamped sizes; a
// negative size gives an empty grid.
wkPathGrid::wkPathGrid(int32_t width, int32_t height)
    : width(std::max(width, 0)), height(std::max(height, 0)), open(this->width, this->height, true) {
    for (uint32_t layer = 0; layer < kPathLayerCount; ++layer) {
        occupants[layer].assign(static_cast<size_t>(this->width) * this->height, 0);
        free[layer] = open;
    }
}

void wkPathGrid::SetBlocked(wkPathCell cell, bool blocked) {
    if (!IsOnGrid(cell) || open.Get(cell.x, cell.y) == !blocked)
        return;
    open.Set(cell.x, cell.y, !blocked);
    for (uint32_t layer = 0; layer < kPathLayerCount; ++layer)
        RefreshFree(layer, cell.x, cell.y);
    Record(~uint32_t{0}, {cell.x, cell.y, cell.x, cell.y});
}

// Serials start at 1 and have no gaps. After 1025 records the front is serial 2: a reader at 1 can
// still catch up, one at 0 cannot.
void wkPathGrid::Record(uint32_t layers, const wkPathArea& area) {
    journal.push_back({++serial, layers, area});
    if (journal.size() > kJournalLength)
        journal.pop_front();
}

void wkPathGrid::RefreshFree(uint32_t layer, int32_t x, int32_t y) {
    free[layer].Set(x, y, open.Get(x, y) && occupants[layer][CellIndex(x, y)] == 0);
}

void wkPathGrid::Occupy(wkPathLayer layer, const wkPathArea& area) {
    Hold(layer, area, +1);
}

void wkPathGrid::Vacate(wkPathLayer layer, const wkPathArea& area) {
    Hold(layer, area, -1);
}

void wkPathGrid::Hold(wkPathLayer layer, const wkPathArea& area, int32_t change) {
    const wkPathArea on = area.Clipped(width, height);
    const uint32_t i = Index(layer);
    // The cells that the first unit to come or the last to go changed for the searches.
    wkPathArea changed{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int32_t y = on.y0; y <= on.y1; ++y) {
        for (int32_t x = on.x0; x <= on.x1; ++x) {
            uint16_t& count = occupants[i][CellIndex(x, y)];
            // A count never wraps: a vacate without its occupy leaves the cell free.
            if (change > 0 && count < std::numeric_limits<uint16_t>::max())
                ++count;
            else if (change < 0 && count > 0)
                --count;
            else
                continue;
            // With two units on one cell the count goes 1, 2, 1, 0, and only the first and last
            // steps alter the free bit.
            if (count == (change > 0 ? 1 : 0)) {
                RefreshFree(i, x, y);
                changed = {std::min(changed.x0, x), std::min(changed.y0, y), std::max(changed.x1, x),
                           std::max(changed.y1, y)};
            }
        }
    }
    if (!changed.IsEmpty())
        Record(1u << i, changed);
}

uint32_t wkPathGrid::GetOccupants(wkPathLayer layer, wkPathCell cell) const {
    if (!IsOnGrid(cell))
        return 0;
    return occupants[Index(layer)][CellIndex(cell.x, cell.y)];
}
