/*
 * Finds the length of a shortest grid path with A*, keeping the best known cost per cell in g and
 * a min-heap ordered by that cost plus the Octile estimate. No parent cells are stored, so the
 * route itself cannot be read back.
 */
#include "TextbookAStar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <queue>
#include <utility>
#include <vector>

namespace {

constexpr double kDiagonal = 1.4142135623730951;

// The length with no obstacles: diagonal steps cover the smaller distance and straight ones the
// rest. For dx 3 and dy 1 that is 3 + 0.414 = 3.414.
double Octile(wkPathCell a, wkPathCell b) {
    const int32_t dx = std::abs(a.x - b.x);
    const int32_t dy = std::abs(a.y - b.y);
    return std::max(dx, dy) + (kDiagonal - 1.0) * std::min(dx, dy);
}

} // namespace

std::optional<double> TextbookAStarLength(const GridMap& map, wkPathCell start, wkPathCell goal) {
    if (!map.IsOpen(start.x, start.y) || !map.IsOpen(goal.x, goal.y))
        return std::nullopt;
    const auto index = [&](wkPathCell c) { return static_cast<size_t>(c.y) * map.width + c.x; };
    std::vector<double> g(map.open.size(), std::numeric_limits<double>::infinity());
    std::vector<bool> closed(map.open.size(), false);
    using Entry = std::pair<double, size_t>; // f, cell
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    g[index(start)] = 0;
    open.push({Octile(start, goal), index(start)});
    while (!open.empty()) {
        const size_t i = open.top().second;
        open.pop();
        // A cell is pushed again whenever its cost drops, so its older, dearer entries can surface
        // after it is closed.
        if (closed[i])
            continue;
        closed[i] = true;
        const wkPathCell at{static_cast<int32_t>(i % map.width), static_cast<int32_t>(i / map.width)};
        // The goal's cost is final only when it is popped; when first reached, a cheaper way may
        // still be open.
        if (at == goal)
            return g[i];
        for (const wkPathStep& s : kPathSteps) {
            const wkPathCell next{at.x + s.dx, at.y + s.dy};
            if (!map.IsOpen(next.x, next.y))
                continue;
            if (s.dx != 0 && s.dy != 0 && (!map.IsOpen(at.x + s.dx, at.y) || !map.IsOpen(at.x, at.y + s.dy)))
                continue;
            const double cost = g[i] + (s.dx != 0 && s.dy != 0 ? kDiagonal : 1.0);
            if (cost < g[index(next)]) {
                g[index(next)] = cost;
                open.push({cost + Octile(next, goal), index(next)});
            }
        }
    }
    return std::nullopt;
}
