// What the path search knows of a map: the cells that terrain and buildings block, and the cells that
// standing units hold, counted per layer. The map keeps it up to date; wkPathFinder reads it.
#pragma once

#include "Engine/World/Path/wkBitGrid.h"
#include "Engine/World/Path/wkPathTypes.h"

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

// One change of the grid: the cells of `area` may have become free or stopped being free in the layers
// of `layers` (bit 1 << layer; terrain and buildings change every layer and set kStaticChange too).
struct wkPathChange {
    static constexpr uint32_t kStaticChange = 1u << kPathLayerCount;

    uint64_t serial;
    uint32_t layers;
    wkPathArea area;
};

class wkPathGrid {
public:
    // Every cell starts open and unoccupied.
    wkPathGrid(int32_t width, int32_t height);

    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }
    bool IsOnGrid(wkPathCell c) const { return c.x >= 0 && c.y >= 0 && c.x < width && c.y < height; }

    // Terrain and buildings. A cell off the grid is blocked; setting one is ignored.
    void SetBlocked(wkPathCell cell, bool blocked);
    bool IsBlocked(wkPathCell cell) const { return !IsOnGrid(cell) || !open.Get(cell.x, cell.y); }

    // A standing unit holds the cells of its body in its layer until it vacates them again. Units may
    // overlap; a cell stays held while any unit holds it. The parts of an area off the grid are ignored.
    void Occupy(wkPathLayer layer, const wkPathArea& area);
    void Vacate(wkPathLayer layer, const wkPathArea& area);
    uint32_t GetOccupants(wkPathLayer layer, wkPathCell cell) const;

    // Cells that are neither blocked nor held in the layer.
    bool IsFree(wkPathLayer layer, wkPathCell cell) const {
        return !IsBlocked(cell) && GetOccupants(layer, cell) == 0;
    }

    // Counts the changes so far. The latest changes are kept so that views can catch up on them; the
    // answer is false, and nothing is visited, when those after `serial` are no longer all kept.
    uint64_t GetSerial() const { return serial; }
    template <typename Visit>
    bool VisitChangesSince(uint64_t since, Visit&& visit) const {
        if (since >= serial)
            return true;
        if (journal.empty() || journal.front().serial > since + 1)
            return false;
        // Serials are consecutive, so the first change to visit is found by its number.
        for (size_t i = since + 1 - journal.front().serial; i < journal.size(); ++i)
            visit(journal[i]);
        return true;
    }
    static constexpr size_t kJournalLength = 1024;

    // Open and unheld cells of the layer, one bit a cell.
    const wkBitGrid& GetFreeBits(wkPathLayer layer) const { return free[Index(layer)]; }
    // Open cells, whoever stands on them.
    const wkBitGrid& GetOpenBits() const { return open; }

private:
    static uint32_t Index(wkPathLayer layer) { return static_cast<uint32_t>(layer); }
    size_t CellIndex(int32_t x, int32_t y) const { return static_cast<size_t>(y) * width + x; }
    void Hold(wkPathLayer layer, const wkPathArea& area, int32_t change);
    void RefreshFree(uint32_t layer, int32_t x, int32_t y);
    void Record(uint32_t layers, const wkPathArea& area);

    int32_t width;
    int32_t height;
    wkBitGrid open;
    std::array<std::vector<uint16_t>, kPathLayerCount> occupants;
    std::array<wkBitGrid, kPathLayerCount> free;
    uint64_t serial = 0;
    std::deque<wkPathChange> journal;
};
