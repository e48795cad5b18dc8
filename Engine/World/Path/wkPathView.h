// The cells where a unit of one footprint can stand in one layer: every cell of its body must be open
// and, unless the view ignores units, unheld.
// Kept twice, by rows and by columns, so that the search scans both axes 64 cells at a time, and split
// into connected regions. A view is built from the grid on demand and rebuilt when the grid changes.
#pragma once

#include "Engine/World/Path/wkBitGrid.h"
#include "Engine/World/Path/wkPathGrid.h"
#include "Engine/World/Path/wkPathRegions.h"
#include "Engine/World/Path/wkPathTypes.h"

#include <cstdint>
#include <vector>

class wkPathView {
public:
    wkPathView(const wkPathGrid& grid, wkPathLayer layer, wkPathFootprint footprint, bool withUnits);

    bool Matches(wkPathLayer l, wkPathFootprint f, bool units) const {
        return layer == l && footprint == f && withUnits == units;
    }
    bool IsCurrent(const wkPathGrid& grid) const { return revision == RevisionOf(grid); }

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

        // The cells whose passability the patch may have changed; empty without a patch.
        const wkPathArea& GetWindow() const { return window; }

    private:
        bool StandsFree(const wkPathGrid& grid, const wkPathArea& own, wkPathCell at) const;

        wkPathView& view;
        wkPathArea window;
        std::vector<uint64_t> savedRows;
        std::vector<uint64_t> savedColumns;
    };

private:
    uint64_t RevisionOf(const wkPathGrid& grid) const {
        return withUnits ? grid.GetRevision(layer) : grid.GetStaticRevision();
    }

    wkPathLayer layer;
    wkPathFootprint footprint;
    bool withUnits;
    uint64_t revision;
    wkBitGrid rows;
    wkBitGrid columns;
    wkPathRegions regions;
};
