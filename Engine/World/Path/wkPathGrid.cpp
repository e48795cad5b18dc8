#include "Engine/World/Path/wkPathGrid.h"

#include <limits>

namespace {
constexpr uint64_t kNeverBuilt = std::numeric_limits<uint64_t>::max();
}

wkPathGrid::wkPathGrid(int32_t width, int32_t height)
    : width(std::max(width, 0)), height(std::max(height, 0)), open(this->width, this->height, true) {
    for (auto& counts : occupants)
        counts.assign(static_cast<size_t>(this->width) * this->height, 0);
    freeBitsRevision.fill(kNeverBuilt);
}

void wkPathGrid::SetBlocked(wkPathCell cell, bool blocked) {
    if (!IsOnGrid(cell) || open.Get(cell.x, cell.y) == !blocked)
        return;
    open.Set(cell.x, cell.y, !blocked);
    ++staticRevision;
}

void wkPathGrid::Occupy(wkPathLayer layer, const wkPathArea& area) {
    Hold(layer, area, +1);
}

void wkPathGrid::Vacate(wkPathLayer layer, const wkPathArea& area) {
    Hold(layer, area, -1);
}

void wkPathGrid::Hold(wkPathLayer layer, const wkPathArea& area, int32_t change) {
    const wkPathArea on = area.Clipped(width, height);
    if (on.IsEmpty())
        return;
    auto& counts = occupants[Index(layer)];
    for (int32_t y = on.y0; y <= on.y1; ++y) {
        for (int32_t x = on.x0; x <= on.x1; ++x) {
            uint16_t& count = counts[CellIndex(x, y)];
            // A count never wraps: a vacate without its occupy leaves the cell free.
            if (change > 0 && count < std::numeric_limits<uint16_t>::max())
                ++count;
            else if (change < 0 && count > 0)
                --count;
        }
    }
    ++layerRevision[Index(layer)];
}

uint32_t wkPathGrid::GetOccupants(wkPathLayer layer, wkPathCell cell) const {
    if (!IsOnGrid(cell))
        return 0;
    return occupants[Index(layer)][CellIndex(cell.x, cell.y)];
}

const wkBitGrid& wkPathGrid::GetFreeBits(wkPathLayer layer) const {
    const uint32_t i = Index(layer);
    if (freeBitsRevision[i] == GetRevision(layer))
        return freeBits[i];
    wkBitGrid bits = open;
    const auto& counts = occupants[i];
    for (int32_t y = 0; y < height; ++y) {
        uint64_t* row = bits.MutableRow(y);
        const uint16_t* held = counts.data() + CellIndex(0, y);
        for (int32_t x = 0; x < width; ++x) {
            if (held[x] != 0)
                row[x >> 6] &= ~(uint64_t{1} << (x & 63));
        }
    }
    freeBits[i] = std::move(bits);
    freeBitsRevision[i] = GetRevision(layer);
    return freeBits[i];
}
