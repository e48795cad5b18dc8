// Shortest paths on a passability grid by jump point search: eight directions, a diagonal step only
// where both cells beside it are passable, costs 1 and the square root of 2. Straight runs are scanned
// 64 cells at a time over the bit rows of a view (and its columns for vertical runs); only cells where
// the shortest paths may turn are put on the open list.
#pragma once

#include "Engine/World/Path/wkBitGrid.h"
#include "Engine/World/Path/wkPathOpenList.h"
#include "Engine/World/Path/wkPathTypes.h"

#include <cstdint>
#include <vector>

class wkJumpSearch {
public:
    // Finds a shortest path from start to goal over the set bits of `rows` (whose transpose is
    // `columns`). The start may lie on a clear bit; the goal must lie on a set one. On success the turn
    // points from start to goal are in `corners`, each one reached from the one before by a straight or
    // diagonal line, and the answer is true. With an effort other than 0 the search gives up, false,
    // rather than expand more turn points than that.
    bool Run(const wkBitGrid& rows, const wkBitGrid& columns, wkPathCell start, wkPathCell goal,
             std::vector<wkPathCell>& corners, uint32_t effort = 0);

    // Cells taken off the open list by the last run.
    uint32_t GetExpanded() const { return expanded; }
    // Whether the last run failed for its effort bound rather than for want of a path.
    bool GaveUp() const { return gaveUp; }

private:
    // What the search knows of a cell, valid only where the stamp's run is the current one: the best
    // cost so far (minus infinity once the cell is closed, so that no later way improves it), the cell
    // it was reached from and the direction code of that last step (kFromNowhere at the start). Stamps
    // spare clearing the records between runs.
    struct Node {
        double cost;
        uint32_t parent;
        uint32_t stamp; // run << kStampShift | direction code
    };
    static constexpr uint32_t kStampShift = 4;
    static constexpr uint32_t kFromNowhere = 8;
    static constexpr uint32_t kMaxRun = UINT32_MAX >> kStampShift;

    void Prepare(int32_t width, int32_t height);
    bool IsPassable(int32_t x, int32_t y) const { return rows->GetNear(x, y); }
    void Expand(uint32_t cell);
    void TryDirection(wkPathCell from, double g, uint32_t parent, int32_t dx, int32_t dy);
    bool JumpStraight(wkPathCell from, int32_t dx, int32_t dy, wkPathCell& found) const;
    bool JumpDiagonal(wkPathCell from, int32_t dx, int32_t dy, wkPathCell& found) const;
    void Relax(wkPathCell at, double g, uint32_t parent, uint32_t direction);
    double Estimate(wkPathCell at) const;
    void Collect(uint32_t cell, std::vector<wkPathCell>& corners) const;

    uint32_t Index(wkPathCell c) const { return static_cast<uint32_t>(c.y) * width + c.x; }
    // The row by a multiplication with the rounded-up reciprocal of the width, which is exact for
    // 32-bit numbers.
    wkPathCell CellOf(uint32_t i) const {
        const uint32_t y =
            width > 1 ? static_cast<uint32_t>((static_cast<unsigned __int128>(i) * rowReciprocal) >> 64) : i;
        return {static_cast<int32_t>(i - y * static_cast<uint32_t>(width)), static_cast<int32_t>(y)};
    }

    const wkBitGrid* rows = nullptr;
    const wkBitGrid* columns = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    uint64_t rowReciprocal = 0;
    wkPathCell goal;
    uint32_t expanded = 0;
    bool gaveUp = false;

    uint32_t run = 0;
    std::vector<Node> nodes;
    wkPathOpenList open;
};
