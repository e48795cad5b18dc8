// The connected regions of a passability grid, so that a search can tell at once that a goal is walled
// in. Eight directions without cut corners connect exactly what four directions connect, so regions are
// joined through shared edges only. The grid is kept as runs of set bits along each row.
#pragma once

#include "Engine/World/Path/wkBitGrid.h"

#include <cstdint>
#include <vector>

class wkPathRegions {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    wkPathRegions() = default;
    explicit wkPathRegions(const wkBitGrid& passable);

    // The region of a passable cell, kNone for any other.
    uint32_t Get(int32_t x, int32_t y) const;
    uint32_t GetCount() const { return count; }

private:
    struct Run {
        int32_t x0;
        int32_t x1; // inclusive
        uint32_t region;
    };

    void CollectRuns(const wkBitGrid& passable);
    void JoinRows(std::vector<uint32_t>& parent) const;

    int32_t height = 0;
    std::vector<Run> runs;
    std::vector<uint32_t> rowStart; // runs of row y are rowStart[y] .. rowStart[y + 1] - 1
    uint32_t count = 0;
};
