// The cells where a unit of one footprint can stand in one layer: every cell of its body must be open
// and, unless the view ignores units, unheld. Kept twice, by rows and by columns, so that the search
// scans both axes 64 cells at a time, and split into connected regions. A view is built from the grid
// once and then catches up on the grid's changes cell by cell.
#pragma once

#include "Engine/World/Path/wkBitGrid.h"
#include "Engine/World/Path/wkPathGrid.h"
#include "Engine/World/Path/wkPathRegions.h"
#include "Engine/World/Path/wkPathTypes.h"

#include <cstdint>
#include <vector>

class wkPathView {
public:
    // Past this many opened cells the regions are built anew, to keep their record of them small; past
    // this many closed cells too, so that a way that units have closed is soon known without a search.
    static constexpr size_t kMaxOpenedCells = 4096;
    static constexpr uint32_t kMaxClosedCells = 256;

    wkPathView(const wkPathGrid& grid, wkPathLayer layer, wkPathFootprint footprint, bool withUnits);

    bool Matches(wkPathLayer l, wkPathFootprint f, bool units) const {
        return layer == l && footprint == f && withUnits == units;
    }

    // Takes in the grid's changes since the last call: the changed cells alone while the grid still
    // keeps their record and they are few, else everything.
    void CatchUp(const wkPathGrid& grid);
    // The regions promised a path that the search did not find, because they had gone stale: they are
    // built anew from the passable cells.
    void RenewRegions();

    bool IsPassable(int32_t x, int32_t y) const { return rows.Get(x, y); }
    const wkBitGrid& GetRows() const { return rows; }
    const wkBitGrid& GetColumns() const { return columns; }
    const wkPathRegions& GetRegions() const { return regions; }

    // While it lives, the view treats the cells of one area as unheld: the searcher's own body, which
    // must not stand in its own way. The regions stay those of the unpatched view. A view that ignores
    // units needs no patch; there it changes nothing.
    class OwnAreaPatch {
    public:
        OwnAreaPatch(wkPathView& view, const wkPathGrid& grid, const wkPathArea& own);
        ~OwnAreaPatch();
        OwnAreaPatch(const OwnAreaPatch&) = delete;
        OwnAreaPatch& operator=(const OwnAreaPatch&) = delete;

    private:
        bool StandsFree(const wkPathGrid& grid, const wkPathArea& own, wkPathCell at) const;

        wkPathView& view;
        wkPathArea window;
        std::vector<uint64_t> savedRows;
        std::vector<uint64_t> savedColumns;
    };

private:
    uint32_t LayerMask() const {
        return withUnits ? 1u << static_cast<uint32_t>(layer) : wkPathChange::kStaticChange;
    }
    const wkBitGrid& Source(const wkPathGrid& grid) const {
        return withUnits ? grid.GetFreeBits(layer) : grid.GetOpenBits();
    }
    void Rebuild(const wkPathGrid& grid);
    void Refresh(const wkBitGrid& source, const wkPathArea& window);
    bool BodyFits(const wkBitGrid& source, int32_t x, int32_t y) const;

    wkPathLayer layer;
    wkPathFootprint footprint;
    bool withUnits;
    uint64_t serial = 0;
    wkBitGrid rows;
    wkBitGrid columns;
    wkPathRegions regions;
};
