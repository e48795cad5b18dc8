#include "Engine/World/Path/wkJumpSearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr double kDiagonal = 1.4142135623730951;
constexpr uint32_t kNoParent = UINT32_MAX;
constexpr uint64_t kLowBit = 1;
constexpr uint64_t kHighBit = uint64_t{1} << 63;

// The direction code of each step (dx, dy), at (dy + 1) * 3 + dx + 1.
constexpr std::array<uint8_t, 9> kCodeOfStep = [] {
    std::array<uint8_t, 9> codes{};
    for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx)
            codes[(dy + 1) * 3 + dx + 1] = PathDirectionCode(dx, dy);
    }
    return codes;
}();

// Cells of one line that a straight scan must stop at, in a window of 64 whose bit 0 is the scan's
// current cell. Moving toward higher bits, a side neighbour is forced where it is passable and the one
// behind it is not; a cell that is not passable ends the scan.
uint64_t ForwardStops(uint64_t line, uint64_t left, uint64_t right) {
    const uint64_t forced = (left & ~(left << 1)) | (right & ~(right << 1));
    return (forced | ~line) & ~kLowBit;
}

// The same toward lower bits, in a window whose bit 63 is the scan's current cell.
uint64_t BackwardStops(uint64_t line, uint64_t left, uint64_t right) {
    const uint64_t forced = (left & ~(left >> 1)) | (right & ~(right >> 1));
    return (forced | ~line) & ~kHighBit;
}

// The goal position given to a scan along a line that does not hold the goal.
constexpr int32_t kNoGoal = INT32_MIN;

// The three rows of a scan, the scanned line and its neighbours on both sides, read 64 cells at a time
// as wkBitGrid::Window reads them; a row outside the grid reads as 0. The scanned line lies on the grid.
class ScanRows {
public:
    ScanRows(const wkBitGrid& grid, int32_t line)
        : line(grid.NearRow(line)), left(grid.NearRow(line - 1)), right(grid.NearRow(line + 1)) {}

    // The cells pos .. pos + 63 of the line and of its neighbours, as ForwardStops takes them; pos lies
    // within 64 cells of the grid.
    uint64_t Stops(int32_t pos, bool forward) const {
        const uint64_t l = wkBitGrid::WindowNear(line, pos);
        const uint64_t a = wkBitGrid::WindowNear(left, pos);
        const uint64_t b = wkBitGrid::WindowNear(right, pos);
        return forward ? ForwardStops(l, a, b) : BackwardStops(l, a, b);
    }
    bool Get(int32_t pos) const { return (line[pos >> 6] >> (pos & 63)) & 1; }

private:
    const uint64_t* line;
    const uint64_t* left;
    const uint64_t* right;
};

// Scans along line `line` of `grid` from position `pos` (not included) in steps of `step` (+1 or -1).
// Answers the first position that ends the scan with a turn point, the goal's position when the line
// holds the goal and the scan reaches it first, or -1 when a blocked cell comes first.
int32_t ScanLine(const wkBitGrid& grid, int32_t line, int32_t pos, int32_t step, int32_t goalPos) {
    const bool onLine = goalPos != kNoGoal;
    const ScanRows rows(grid, line);
    for (;;) {
        if (step > 0) {
            const uint64_t stops = rows.Stops(pos, true);
            const int32_t reach = stops ? pos + std::countr_zero(stops) : pos + 63;
            if (onLine && goalPos > pos && goalPos <= reach)
                return goalPos;
            if (stops)
                return rows.Get(reach) ? reach : -1;
            pos = reach;
        } else {
            const int32_t base = pos - 63;
            const uint64_t stops = rows.Stops(base, false);
            const int32_t reach = stops ? base + 63 - std::countl_zero(stops) : base;
            if (onLine && goalPos < pos && goalPos >= reach)
                return goalPos;
            if (stops)
                return rows.Get(reach) ? reach : -1;
            pos = reach;
        }
    }
}

} // namespace

void wkJumpSearch::Prepare(int32_t w, int32_t h) {
    const size_t cells = static_cast<size_t>(w) * h;
    if (w != width)
        rowReciprocal = w > 1 ? UINT64_MAX / static_cast<uint32_t>(w) + 1 : 0;
    width = w;
    height = h;
    if (nodes.size() != cells) {
        nodes.assign(cells, Node{0.0, 0, 0});
        run = 0;
    }
    if (++run > kMaxRun) {
        std::fill(nodes.begin(), nodes.end(), Node{0.0, 0, 0});
        run = 1;
    }
    open.Reset(static_cast<uint32_t>(cells));
}

bool wkJumpSearch::Run(const wkBitGrid& passableRows, const wkBitGrid& passableColumns, wkPathCell start,
                       wkPathCell target, std::vector<wkPathCell>& corners, uint32_t effort) {
    corners.clear();
    expanded = 0;
    gaveUp = false;
    rows = &passableRows;
    columns = &passableColumns;
    goal = target;
    const int32_t w = rows->GetWidth();
    const int32_t h = rows->GetHeight();
    const auto inside = [&](wkPathCell c) { return c.x >= 0 && c.y >= 0 && c.x < w && c.y < h; };
    if (!inside(start) || !inside(goal) || !IsPassable(goal.x, goal.y))
        return false;
    Prepare(w, h);
    Relax(start, 0.0, kNoParent, kFromNowhere);
    const uint32_t goalIndex = Index(goal);
    while (!open.IsEmpty()) {
        const uint32_t cell = open.Take();
        if (cell == goalIndex) {
            Collect(cell, corners);
            return true;
        }
        if (effort != 0 && expanded == effort) {
            gaveUp = true;
            return false;
        }
        ++expanded;
        Expand(cell);
    }
    return false;
}

void wkJumpSearch::Expand(uint32_t index) {
    Node& node = nodes[index];
    const wkPathCell at = CellOf(index);
    const double g = node.cost;
    node.cost = -std::numeric_limits<double>::infinity();
    const uint32_t direction = node.stamp & ((1u << kStampShift) - 1);
    if (direction == kFromNowhere) {
        for (const wkPathStep& s : kPathSteps)
            TryDirection(at, g, index, s.dx, s.dy);
        return;
    }
    const int32_t dx = kPathSteps[direction].dx;
    const int32_t dy = kPathSteps[direction].dy;
    if (dx != 0 && dy != 0) {
        TryDirection(at, g, index, dx, 0);
        TryDirection(at, g, index, 0, dy);
        TryDirection(at, g, index, dx, dy);
        return;
    }
    TryDirection(at, g, index, dx, dy);
    // A side cell is forced where the one beside the cell behind is not passable.
    for (const int32_t side : {-1, +1}) {
        const int32_t sx = dx == 0 ? side : 0;
        const int32_t sy = dy == 0 ? side : 0;
        if (IsPassable(at.x + sx, at.y + sy) && !IsPassable(at.x + sx - dx, at.y + sy - dy)) {
            TryDirection(at, g, index, sx, sy);
            TryDirection(at, g, index, dx + sx, dy + sy);
        }
    }
}

void wkJumpSearch::TryDirection(wkPathCell from, double g, uint32_t parent, int32_t dx, int32_t dy) {
    wkPathCell found;
    const bool diagonal = dx != 0 && dy != 0;
    if (diagonal ? !JumpDiagonal(from, dx, dy, found) : !JumpStraight(from, dx, dy, found))
        return;
    const int32_t steps = std::max(std::abs(found.x - from.x), std::abs(found.y - from.y));
    Relax(found, g + steps * (diagonal ? kDiagonal : 1.0), parent, kCodeOfStep[(dy + 1) * 3 + dx + 1]);
}
bool wkJumpSearch::JumpStraight(wkPathCell from, int32_t dx, int32_t dy, wkPathCell& found) const {
    if (dy == 0) {
        const int32_t goalPos = goal.y == from.y ? goal.x : kNoGoal;
        const int32_t x = ScanLine(*rows, from.y, from.x, dx, goalPos);
        found = {x, from.y};
        return x >= 0;
    }
    const int32_t goalPos = goal.x == from.x ? goal.y : kNoGoal;
    const int32_t y = ScanLine(*columns, from.x, from.y, dy, goalPos);
    found = {from.x, y};
    return y >= 0;
}

bool wkJumpSearch::JumpDiagonal(wkPathCell from, int32_t dx, int32_t dy, wkPathCell& found) const {
    wkPathCell at = from;
    wkPathCell ignored;
    for (;;) {
        if (!IsPassable(at.x + dx, at.y) || !IsPassable(at.x, at.y + dy) || !IsPassable(at.x + dx, at.y + dy))
            return false;
        at = {at.x + dx, at.y + dy};
        if (at == goal || JumpStraight(at, dx, 0, ignored) || JumpStraight(at, 0, dy, ignored)) {
            found = at;
            return true;
        }
    }
}

void wkJumpSearch::Relax(wkPathCell at, double g, uint32_t parent, uint32_t direction) {
    const uint32_t i = Index(at);
    Node& node = nodes[i];
    // A closed cell's cost of minus infinity turns every later way away.
    if (node.stamp >> kStampShift == run && g >= node.cost)
        return;
    node.cost = g;
    node.parent = parent;
    node.stamp = run << kStampShift | direction;
    open.Put(i, g + Estimate(at), g);
}

double wkJumpSearch::Estimate(wkPathCell at) const {
    const int32_t ax = std::abs(at.x - goal.x);
    const int32_t ay = std::abs(at.y - goal.y);
    return std::max(ax, ay) + (kDiagonal - 1.0) * std::min(ax, ay);
}

void wkJumpSearch::Collect(uint32_t index, std::vector<wkPathCell>& corners) const {
    for (uint32_t i = index; i != kNoParent; i = nodes[i].parent)
        corners.push_back(CellOf(i));
    std::reverse(corners.begin(), corners.end());
}
