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
    void Prepare(int32_t width, int32_t height);
    bool IsPassable(int32_t x, int32_t y) const { return rows->Get(x, y); }
    void Expand(uint32_t cell);
    void TryDirection(wkPathCell from, double g, uint32_t parent, int32_t dx, int32_t dy);
    bool JumpStraight(wkPathCell from, int32_t dx, int32_t dy, wkPathCell& found) const;
    bool JumpDiagonal(wkPathCell from, int32_t dx, int32_t dy, wkPathCell& found) const;
    void Relax(wkPathCell at, double g, uint32_t parent);
    double Estimate(wkPathCell at) const;
    void Collect(uint32_t cell, std::vector<wkPathCell>& corners) const;

    uint32_t Index(wkPathCell c) const { return static_cast<uint32_t>(c.y) * width + c.x; }
    wkPathCell CellOf(uint32_t i) const {
        return {static_cast<int32_t>(i % width), static_cast<int32_t>(i / width)};
    }

    const wkBitGrid* rows = nullptr;
    const wkBitGrid* columns = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    wkPathCell goal;
    uint32_t expanded = 0;
    bool gaveUp = false;

    // Per cell, valid only where stamp equals the current run: the best cost so far, the parent cell
    // and whether the cell is closed. Stamps spare clearing the arrays between runs.
    uint32_t run = 0;
    std::vector<uint32_t> stamp;
    std::vector<double> cost;
    std::vector<uint32_t> parentOf;
    std::vector<uint8_t> closed;
    wkPathOpenList open;
};
