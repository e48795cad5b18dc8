#include "Engine/World/Path/wkPathGrid.h"

#include <limits>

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
    ++staticRevision;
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
    bool changed = false;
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
            // Only the first unit to come and the last to go change what a search sees.
            if (count == (change > 0 ? 1 : 0)) {
                RefreshFree(i, x, y);
                changed = true;
            }
        }
    }
    if (changed)
        ++layerRevision[i];
}

uint32_t wkPathGrid::GetOccupants(wkPathLayer layer, wkPathCell cell) const {
    if (!IsOnGrid(cell))
        return 0;
    return occupants[Index(layer)][CellIndex(cell.x, cell.y)];
}
