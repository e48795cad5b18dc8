// The unit searches and the path search of the map.
#include "Engine/World/wkMap.h"

#include <algorithm>
#include <cmath>

namespace {

struct Candidate {
    float distance; // world units
    wkIMapUnit* unit;
};

float WorldDistance(UnitCell a, UnitCell b) {
    const float dx = static_cast<float>(a.x - b.x) * kWorldUnitsPerCell;
    const float dy = static_cast<float>(a.y - b.y) * kWorldUnitsPerCell;
    return std::sqrt(dx * dx + dy * dy);
}

// Rounds down rather than toward zero. Plain division would put cell -1 into sector 0; here it
// goes to sector -1, as does every cell down to -kSectorCells.
int32_t SectorOf(int32_t cell) {
    return cell >= 0 ? cell / kSectorCells : (cell + 1) / kSectorCells - 1;
}

// The 3 x 3 sectors around a cell, as a rectangle of cells.
wkCellRect SectorsAround(UnitCell cell) {
    const int32_t sx = SectorOf(cell.x);
    const int32_t sy = SectorOf(cell.y);
    // Both corners are inclusive, hence the -1. For a cell in sector 2 the range runs from the
    // first cell of sector 1 to the last cell of sector 3.
    return {(sx - 1) * kSectorCells, (sy - 1) * kSectorCells, (sx + 2) * kSectorCells - 1,
            (sy + 2) * kSectorCells - 1};
}

} // namespace

// The nearest unit around the asker for which fits (unit, distance) holds; the first in id order among
// equally near ones.
template <typename Fits>
wkIMapUnit* wkMap::FindNearest(wkIMapUnit& asker, Fits&& fits) const {
    // Only units in the 3 x 3 sectors around the asker are collected, so a larger radius in `fits`
    // cannot reach beyond them.
    const UnitCell origin = asker.GetCell();
    std::vector<Candidate> candidates;
    units.Search(SectorsAround(origin), [&](wkIMapUnit& unit) {
        if (&unit != &asker)
            candidates.push_back({WorldDistance(unit.GetCell(), origin), &unit});
        return false;
    });
    // Sorting first lets the loop below stop at the first unit that fits, so `fits` runs no more
    // often than needed. The id settles ties, which makes the result independent of the order in
    // which the units were visited.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.unit->GetId() < b.unit->GetId();
    });
    for (const Candidate& candidate : candidates) {
        if (fits(*candidate.unit, candidate.distance))
            return candidate.unit;
    }
    return nullptr;
}

// The filter answers true for a unit to be passed over, hence the negation.
wkIMapUnit* wkMap::FindNearUnit(wkIMapUnit& asker, const wkUnitFilter& filter) const {
    return FindNearest(asker,
                       [&](wkIMapUnit& unit, float distance) { return !filter(asker, unit, distance); });
}

bool wkMap::FindTargetCell(wkIMapUnit& asker, const wkUnitFilter& filter, float radius,
                           UnitCell& cell) const {
    wkIMapUnit* found = FindNearest(asker, [&](wkIMapUnit& unit, float distance) {
        // A unit exactly at the radius still counts. The distance is tested first, so the filter
        // is not called for units beyond it.
        return distance <= radius && !filter(asker, unit, distance);
    });
    if (!found)
        return false;
    cell = found->GetCell();
    return true;
}

bool wkMap::PlanPath(wkIMapUnit& unit, UnitCell goal, uint32_t options, uint32_t effort) {
    // Cleared before any early return, so a failed search leaves an empty path and not that of the
    // previous request.
    plannedPath.clear();
    const UnitCell start = unit.GetCell();
    // Negative coordinates are tested before the casts, which would turn them into large unsigned
    // values.
    if (start.x < 0 || start.y < 0 || static_cast<uint32_t>(start.x) >= data->width ||
        static_cast<uint32_t>(start.y) >= data->height)
        return false;
    // Has to come before HeldBy below, since it may change the area held by this very unit as well
    // as those of others.
    holds.SyncChanged();
    const UnitCell footprint = unit.GetFootprint();
    wkPathRequest request;
    request.start = {start.x, start.y};
    request.goal = {goal.x, goal.y};
    request.footprint = {footprint.x, footprint.y};
    request.layer = unit.IsAirborne() ? wkPathLayer::Air : wkPathLayer::Ground;
    // The unit's own body occupies cells in the grid like any other, so its area goes along with
    // the request. It is empty if the unit holds nothing in this layer.
    request.own = holds.HeldBy(unit, request.layer);
    request.ignoreUnits = (options & kPathIgnoreUnits) != 0;
    request.effort = effort;
    if (!finder.Plan(request))
        return false;
    plannedPath = finder.GetPath();
    return true;
}

// The target's cell is read once, so the path does not follow a target that moves afterwards.
bool wkMap::PlanPathToUnit(wkIMapUnit& unit, wkIMapUnit& target, uint32_t options) {
    return PlanPath(unit, target.GetCell(), options, 0);
}
