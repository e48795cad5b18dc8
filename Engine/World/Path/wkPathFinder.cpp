#include "Engine/World/Path/wkPathFinder.h"

#include <algorithm>
#include <cstdlib>

namespace {

int32_t Octile2(wkPathCell a, wkPathCell b) {
    // Twice the octile distance with the diagonal rounded to 3/2: only used to rank candidates.
    const int32_t dx = std::abs(a.x - b.x);
    const int32_t dy = std::abs(a.y - b.y);
    return 2 * std::max(dx, dy) + std::min(dx, dy);
}

} // namespace

// The cells that the searcher can reach: whole regions of the view, plus the cells near the start that
// only its own patch opened, which no region holds. Found by a small flood from the start.
class wkPathFinder::Reach {
public:
    Reach(const wkPathView& view, wkPathCell start) : regions(view.GetRegions()) {
        std::vector<wkPathCell> pending{start};
        loose.push_back(start);
        while (!pending.empty()) {
            const wkPathCell at = pending.back();
            pending.pop_back();
            for (const wkPathCell next : {wkPathCell{at.x + 1, at.y}, wkPathCell{at.x - 1, at.y},
                                          wkPathCell{at.x, at.y + 1}, wkPathCell{at.x, at.y - 1}}) {
                if (!view.IsPassable(next.x, next.y) || Contains(next))
                    continue;
                const uint32_t region = regions.Get(next.x, next.y);
                if (region == wkPathRegions::kNone) {
                    loose.push_back(next);
                    pending.push_back(next);
                } else {
                    reached.push_back(region);
                }
            }
        }
        if (const uint32_t own = regions.Get(start.x, start.y); own != wkPathRegions::kNone)
            reached.push_back(own);
    }

    bool Contains(wkPathCell cell) const {
        const uint32_t region = regions.Get(cell.x, cell.y);
        if (region != wkPathRegions::kNone)
            return std::find(reached.begin(), reached.end(), region) != reached.end();
        return std::find(loose.begin(), loose.end(), cell) != loose.end();
    }

private:
    const wkPathRegions& regions;
    std::vector<uint32_t> reached;
    std::vector<wkPathCell> loose;
};

wkPathFinder::wkPathFinder(const wkPathGrid& grid) : grid(grid) {}

wkPathFinder::~wkPathFinder() = default;

wkPathView& wkPathFinder::ViewFor(wkPathLayer layer, wkPathFootprint footprint, bool withUnits) {
    auto it = std::find_if(views.begin(), views.end(),
                           [&](const auto& v) { return v->Matches(layer, footprint, withUnits); });
    if (it == views.end()) {
        if (views.size() >= kMaxViews)
            views.pop_back();
        views.insert(views.begin(), std::make_unique<wkPathView>(grid, layer, footprint, withUnits));
    } else {
        std::rotate(views.begin(), it, it + 1);
        views.front()->CatchUp(grid);
    }
    return *views.front();
}

bool wkPathFinder::Plan(const wkPathRequest& request) {
    path.clear();
    end = request.start;
    expanded = 0;
    if (!grid.IsOnGrid(request.start))
        return false;
    const wkPathFootprint footprint{std::max(request.footprint.x, 0), std::max(request.footprint.y, 0)};
    wkPathView& view = ViewFor(request.layer, footprint, !request.ignoreUnits);
    bool found = false;
    {
        const wkPathView::OwnAreaPatch patch(view, grid, request.own);
        const Reach reach(view, request.start);
        if (!ChooseEnd(view, reach, request))
            return false;
        found = end == request.start ||
                search.Run(view.GetRows(), view.GetColumns(), request.start, end, corners, request.effort);
        expanded = end == request.start ? 0 : search.GetExpanded();
    }
    if (!found) {
        // The regions promised a way that is not there: they went stale as the grid changed. Built anew,
        // they answer the caller's next try at once.
        if (!search.GaveUp() && view.GetRegions().MayOverstate())
            view.RenewRegions();
        return false;
    }
    if (end != request.start)
        WritePath(corners);
    return true;
}

bool wkPathFinder::ChooseEnd(const wkPathView& view, const Reach& reach, const wkPathRequest& request) {
    const wkPathCell goal = request.goal;
    if (view.IsPassable(goal.x, goal.y) || goal == request.start) {
        end = goal;
        return reach.Contains(goal) || goal == request.start;
    }
    // No ring around a goal that far off the grid touches it.
    const int32_t width = view.GetRows().GetWidth();
    const int32_t height = view.GetRows().GetHeight();
    if (goal.x < -kBesideReach || goal.y < -kBesideReach || goal.x >= width + kBesideReach ||
        goal.y >= height + kBesideReach)
        return false;
    // The nearest ring around the goal that holds a reachable cell; on it, the cell nearest the start.
    for (int32_t r = 1; r <= kBesideReach; ++r) {
        bool found = false;
        int32_t best = 0;
        for (int32_t y = goal.y - r; y <= goal.y + r; ++y) {
            const bool edgeRow = y == goal.y - r || y == goal.y + r;
            for (int32_t x = goal.x - r; x <= goal.x + r; x += edgeRow ? 1 : 2 * r) {
                const wkPathCell cell{x, y};
                if (!view.IsPassable(x, y) && cell != request.start)
                    continue;
                if (!reach.Contains(cell))
                    continue;
                const int32_t distance = Octile2(cell, request.start);
                if (!found || distance < best) {
                    found = true;
                    best = distance;
                    end = cell;
                }
            }
        }
        if (found)
            return true;
    }
    return false;
}

void wkPathFinder::WritePath(const std::vector<wkPathCell>& turns) {
    for (size_t i = 1; i < turns.size(); ++i) {
        const int32_t dx = turns[i].x - turns[i - 1].x;
        const int32_t dy = turns[i].y - turns[i - 1].y;
        const uint8_t code = PathDirectionCode((dx > 0) - (dx < 0), (dy > 0) - (dy < 0));
        path.insert(path.end(), std::max(std::abs(dx), std::abs(dy)), code);
    }
}
