/*
 * Computes reference path lengths on a grid, replays direction codes step by step, and builds the
 * grids to search. ReferenceDistances and WalkCodes both ask StepAllowed about every step, and
 * StepAllowed asks Fits, so a length found by one and a walk accepted by the other obey one rule.
 * The grid makers return a new grid each; the random ones take their draws from the caller's
 * generator, so its state on entry decides the result.
 */
#include "PathReference.h"

#include <functional>
#include <queue>
#include <utility>

// The bounds of the body are inclusive, so a footprint of {0, 0} tests one cell. Callers pass
// cells beyond the border too and rely on IsFree answering false there.
bool Fits(const wkPathGrid& grid, wkPathLayer layer, wkPathFootprint footprint, wkPathCell at) {
    const wkPathArea body = wkPathArea::Around(at, footprint);
    for (int32_t y = body.y0; y <= body.y1; ++y) {
        for (int32_t x = body.x0; x <= body.x1; ++x) {
            if (!grid.IsFree(layer, {x, y}))
                return false;
        }
    }
    return true;
}

namespace {

// A diagonal step needs the target and both straight neighbours to fit. From (2, 2) to (3, 1)
// those neighbours are (3, 2) and (2, 1); one of them blocked is enough to refuse the step.
bool StepAllowed(const wkPathGrid& grid, wkPathLayer layer, wkPathFootprint footprint, wkPathCell at,
                 wkPathStep s) {
    if (!Fits(grid, layer, footprint, {at.x + s.dx, at.y + s.dy}))
        return false;
    if (s.dx == 0 || s.dy == 0)
        return true;
    return Fits(grid, layer, footprint, {at.x + s.dx, at.y}) &&
           Fits(grid, layer, footprint, {at.x, at.y + s.dy});
}

} // namespace

std::vector<double> ReferenceDistances(const wkPathGrid& grid, wkPathLayer layer, wkPathFootprint footprint,
                                       wkPathCell start) {
    const int32_t w = grid.GetWidth();
    // -1 stays in the cells that are never taken from the queue, which is how callers tell
    // unreachable from a length of 0.
    std::vector<double> distance(static_cast<size_t>(w) * grid.GetHeight(), -1.0);
    using Entry = std::pair<double, int32_t>;
    // std::greater turns the queue into a min-heap: the shortest distance comes out first, and on
    // a tie the lower cell index.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    // The start goes in without a Fits test, so a unit standing where it does not fit still gets
    // distances for the steps that lead out.
    open.push({0.0, start.y * w + start.x});
    std::vector<bool> done(distance.size(), false);
    while (!open.empty()) {
        const auto [d, i] = open.top();
        open.pop();
        // A cell may be queued several times before it is settled. The first entry to come out is
        // the shortest, so later ones are stale.
        if (done[i])
            continue;
        done[i] = true;
        distance[i] = d;
        const wkPathCell at{i % w, i / w};
        for (const wkPathStep& s : kPathSteps) {
            if (!StepAllowed(grid, layer, footprint, at, s))
                continue;
            // Row by row index: on a grid 12 wide, cell (9, 3) is 3 * 12 + 9 = 45. It is only in
            // range because StepAllowed has refused cells off the grid.
            const int32_t next = (at.y + s.dy) * w + at.x + s.dx;
            if (!done[next])
                open.push({d + (s.dx != 0 && s.dy != 0 ? kDiagonal : 1.0), next});
        }
    }
    return distance;
}

// No codes give length 0 with `end` at the start. On failure `end` holds the last cell reached
// before the refused step.
std::optional<double> WalkCodes(const wkPathGrid& grid, wkPathLayer layer, wkPathFootprint footprint,
                                wkPathCell start, const std::vector<uint8_t>& codes, wkPathCell& end) {
    double length = 0;
    end = start;
    for (const uint8_t code : codes) {
        // The range test must come before the code is used as an index.
        if (code >= kPathSteps.size())
            return std::nullopt;
        const wkPathStep s = kPathSteps[code];
        if (!StepAllowed(grid, layer, footprint, end, s))
            return std::nullopt;
        end = {end.x + s.dx, end.y + s.dy};
        length += s.dx != 0 && s.dy != 0 ? kDiagonal : 1.0;
    }
    return length;
}

// Needs at least one row, and each row at least as long as the first, which sets the width.
wkPathGrid GridFromText(const std::vector<std::string>& rows) {
    wkPathGrid grid(static_cast<int32_t>(rows.front().size()), static_cast<int32_t>(rows.size()));
    for (int32_t y = 0; y < grid.GetHeight(); ++y) {
        for (int32_t x = 0; x < grid.GetWidth(); ++x)
            grid.SetBlocked({x, y}, rows[y][x] == '#');
    }
    return grid;
}

wkPathGrid RandomGrid(int32_t width, int32_t height, double blockedShare, std::mt19937& random) {
    wkPathGrid grid(width, height);
    std::bernoulli_distribution blocked(blockedShare);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x)
            grid.SetBlocked({x, y}, blocked(random));
    }
    return grid;
}

// The walk starts at (1, 1) and moves by two cells, so it visits odd cells only. A cell still
// blocked has not been visited yet, which is why the whole grid is blocked first.
wkPathGrid MazeGrid(int32_t width, int32_t height, std::mt19937& random) {
    // Corridors one cell wide on the odd cells, carved by a depth-first walk.
    wkPathGrid grid(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x)
            grid.SetBlocked({x, y}, true);
    }
    std::vector<wkPathCell> stack{{1, 1}};
    grid.SetBlocked({1, 1}, false);
    while (!stack.empty()) {
        const wkPathCell at = stack.back();
        std::vector<wkPathCell> next;
        for (const wkPathCell d :
             {wkPathCell{2, 0}, wkPathCell{-2, 0}, wkPathCell{0, 2}, wkPathCell{0, -2}}) {
            const wkPathCell c{at.x + d.x, at.y + d.y};
            // The outermost rows and columns are left out, so the maze keeps a closed border.
            if (c.x > 0 && c.y > 0 && c.x < width - 1 && c.y < height - 1 && grid.IsBlocked(c))
                next.push_back(c);
        }
        // A dead end: step back and try the cell before it. The walk is over when even the start
        // has no unvisited neighbour.
        if (next.empty()) {
            stack.pop_back();
            continue;
        }
        const wkPathCell c = next[std::uniform_int_distribution<size_t>(0, next.size() - 1)(random)];
        // Opens the wall between the two cells: from (1, 1) to (3, 1) that is (2, 1).
        grid.SetBlocked({(at.x + c.x) / 2, (at.y + c.y) / 2}, false);
        grid.SetBlocked(c, false);
        stack.push_back(c);
    }
    return grid;
}

wkPathGrid RoomsGrid(int32_t width, int32_t height, int32_t roomSide, std::mt19937& random) {
    // Walls on every roomSide-th row and column, each wall segment with a door of two cells, some shut.
    wkPathGrid grid(width, height);
    // The door takes cells d and d + 1, which must miss the crossing walls at 0 and roomSide. For
    // a side of 16, d is 1 to 13 and the door ends at 14 at the latest. The side must be at least
    // 4.
    std::uniform_int_distribution<int32_t> place(1, roomSide - 3);
    std::bernoulli_distribution shut(0.2);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x)
            grid.SetBlocked({x, y}, x % roomSide == 0 || y % roomSide == 0);
    }
    for (int32_t y = 0; y < height; y += roomSide) {
        for (int32_t x = 0; x < width; x += roomSide) {
            if (!shut(random)) {
                const int32_t d = place(random);
                grid.SetBlocked({x + d, y}, false);
                grid.SetBlocked({x + d + 1, y}, false);
            }
            if (!shut(random)) {
                const int32_t d = place(random);
                grid.SetBlocked({x, y + d}, false);
                grid.SetBlocked({x, y + d + 1}, false);
            }
        }
    }
    return grid;
}
