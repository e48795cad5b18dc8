// The map's path search. It plans the shortest walk of a unit from its cell toward a goal: eight
// directions, no cut corners, room for the unit's footprint, around blocked cells and around the
// standing units of the unit's layer. A goal where the unit cannot stand (occupied, inside a building,
// off the map) gives a path to the nearest cell beside it where the unit can stand; a goal that the
// unit cannot reach gives no path, known from the view's regions without a search. Only the first try
// after units have closed a way may need the search to find that out; it renews the regions, so the
// caller's next try is answered at once.
//
// One finder serves one grid on one thread. It keeps a view of the grid per layer, footprint and
// choice of seeing units that it has been asked about, and catches a view up on the grid's changes
// when it is asked again.
#pragma once

#include "Engine/World/Path/wkJumpSearch.h"
#include "Engine/World/Path/wkPathGrid.h"
#include "Engine/World/Path/wkPathTypes.h"
#include "Engine/World/Path/wkPathView.h"

#include <cstdint>
#include <memory>
#include <vector>

struct wkPathRequest {
    wkPathCell start;
    wkPathCell goal;
    wkPathFootprint footprint;
    wkPathLayer layer = wkPathLayer::Ground;
    // The cells that the searcher itself holds in `layer`, exactly as given to wkPathGrid::Occupy, or
    // empty when it holds none. The search does not let them stand in its way.
    wkPathArea own;
    // Plan around terrain and buildings only, as when only their reach is asked.
    bool ignoreUnits = false;
    // At most this many turn points are expanded before the search gives up; 0: no bound.
    uint32_t effort = 0;
};

class wkPathFinder {
public:
    // How far around an unfit goal the search looks for a cell beside it, in cells.
    static constexpr int32_t kBesideReach = 48;
    // Views kept at once; footprints in play are few.
    static constexpr size_t kMaxViews = 8;

    explicit wkPathFinder(const wkPathGrid& grid);
    ~wkPathFinder();
    wkPathFinder(const wkPathFinder&) = delete;
    wkPathFinder& operator=(const wkPathFinder&) = delete;

    // True with a path (empty when the unit already stands where it should end), false without one.
    // The start must lie on the grid; the unit's own cell counts as a place it may leave.
    bool Plan(const wkPathRequest& request);

    // The direction codes 0 to 7 of the last plan, from the start; empty after a failed one.
    const std::vector<uint8_t>& GetPath() const { return path; }
    // Where the last path ends.
    wkPathCell GetEnd() const { return end; }
    // The turn points that the last plan's search expanded; 0 when it needed no search.
    uint32_t GetExpanded() const { return expanded; }

private:
    class Reach;

    wkPathView& ViewFor(wkPathLayer layer, wkPathFootprint footprint, bool withUnits);
    bool ChooseEnd(const wkPathView& view, const Reach& reach, const wkPathRequest& request);
    void WritePath(const std::vector<wkPathCell>& corners);

    const wkPathGrid& grid;
    std::vector<std::unique_ptr<wkPathView>> views; // most recently used first
    wkJumpSearch search;
    std::vector<wkPathCell> corners;
    std::vector<uint8_t> path;
    wkPathCell end;
    uint32_t expanded = 0;
};
