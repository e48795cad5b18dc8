// The connected regions of a passability grid, so that a search can tell at once that a goal is walled
// in. Eight directions without cut corners connect exactly what four directions connect, so regions are
// joined through shared edges only.
//
// Regions are built from the runs of set bits along each row, and then follow the grid's changes
// cheaply: a cell that opens joins the regions around it, exactly; a cell that closes is only noted, as
// it may split a region. So two cells in different regions are never connected, while two cells in one
// region are, unless a region has gone stale (MayOverstate); then a rebuild tells the truth again.
#pragma once

#include "Engine/World/Path/wkBitGrid.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class wkPathRegions {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    wkPathRegions() = default;
    explicit wkPathRegions(const wkBitGrid& passable);

    // The region of a passable cell; kNone for a cell that was never passable since the build.
    uint32_t Get(int32_t x, int32_t y) const;

    // The cell has become passable in `passable`: it joins the regions of its passable neighbours.
    void Open(const wkBitGrid& passable, int32_t x, int32_t y);
    // The cell is no longer passable.
    void Close() { ++closedCount; }
    bool MayOverstate() const { return closedCount != 0; }
    // Cells closed since the build.
    uint32_t GetClosedCount() const { return closedCount; }
    // Cells opened since the build; past some thousands a rebuild is due.
    size_t GetOpenedCount() const { return opened.size(); }

private:
    struct Run {
        int32_t x0;
        int32_t x1; // inclusive
        uint32_t region;
    };

    void CollectRuns(const wkBitGrid& passable);
    void JoinRows();
    uint32_t RunRegion(int32_t x, int32_t y) const;
    uint32_t Root(uint32_t region) const;
    void Join(uint32_t a, uint32_t b);

    int32_t width = 0;
    int32_t height = 0;
    std::vector<Run> runs;
    std::vector<uint32_t> rowStart;                // runs of row y are rowStart[y] .. rowStart[y + 1] - 1
    mutable std::vector<uint32_t> parent;          // union-find over regions, compressed on the way
    std::unordered_map<uint64_t, uint32_t> opened; // cell key -> region, for cells opened since the build
    uint32_t closedCount = 0;
};
