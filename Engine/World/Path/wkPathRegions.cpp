/*
 * Labels the connected parts of a bit grid. The constructor cuts each row into runs of set bits,
 * numbers them and merges touching runs of neighbouring rows in a union-find. Get looks up a
 * cell's run, or its entry among the cells opened later, and follows that number to its root, so
 * two cells share a region when their results are equal. Open can add and merge regions; nothing
 * but a new build splits one.
 */
#include "Engine/World/Path/wkPathRegions.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <utility>

namespace {

uint64_t CellKey(int32_t x, int32_t y) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(y)) << 32) | static_cast<uint32_t>(x);
}

} // namespace

wkPathRegions::wkPathRegions(const wkBitGrid& passable)
    : width(passable.GetWidth()), height(passable.GetHeight()) {
    CollectRuns(passable);
    // First every run is a region of its own; joining the rows merges them, then each run keeps its root.
    parent.resize(runs.size());
    std::iota(parent.begin(), parent.end(), 0u);
    for (uint32_t i = 0; i < runs.size(); ++i)
        runs[i].region = i;
    JoinRows();
    for (Run& run : runs)
        run.region = Root(run.region);
}

void wkPathRegions::CollectRuns(const wkBitGrid& passable) {
    rowStart.assign(static_cast<size_t>(height) + 1, 0);
    for (int32_t y = 0; y < height; ++y) {
        rowStart[y] = static_cast<uint32_t>(runs.size());
        int32_t x = 0;
        while (x < width) {
            // Skip to the next set bit, then to the next clear one.
            const uint64_t bits = passable.Window(x, y);
            if (bits == 0) {
                x += 64;
                continue;
            }
            const int32_t start = x + std::countr_zero(bits);
            int32_t end = start;
            // With cells 3 to 70 set, the search starts at 3, sees 64 set bits and moves to 67,
            // finds 4 more there and stops at 71, so the run is 3..70.
            for (;;) {
                const uint64_t rest = ~passable.Window(end, y);
                if (rest != 0) {
                    end += std::countr_zero(rest);
                    break;
                }
                end += 64;
            }
            runs.push_back({start, std::min(end, width) - 1, kNone});
            x = end;
        }
    }
    rowStart[height] = static_cast<uint32_t>(runs.size());
}

void wkPathRegions::JoinRows() {
    for (int32_t y = 1; y < height; ++y) {
        uint32_t above = rowStart[y - 1];
        const uint32_t aboveEnd = rowStart[y];
        for (uint32_t i = rowStart[y]; i < rowStart[y + 1]; ++i) {
            while (above < aboveEnd && runs[above].x1 < runs[i].x0)
                ++above;
            // `above` is not moved past an overlapping run, since a wide one may touch several
            // below: 0..9 joins both 2..3 and 7..8. Corner contact does not count: 0..4 above and
            // 5..6 below stay apart.
            for (uint32_t j = above; j < aboveEnd && runs[j].x0 <= runs[i].x1; ++j)
                Join(runs[i].region, runs[j].region);
        }
    }
}

uint32_t wkPathRegions::Root(uint32_t region) const {
    while (parent[region] != region) {
        // Halves the chain for later calls; no root changes, so a const method may do it.
        parent[region] = parent[parent[region]];
        region = parent[region];
    }
    return region;
}

void wkPathRegions::Join(uint32_t a, uint32_t b) {
    a = Root(a);
    b = Root(b);
    if (a != b)
        parent[std::max(a, b)] = std::min(a, b);
}

uint32_t wkPathRegions::RunRegion(int32_t x, int32_t y) const {
    if (y < 0 || y >= height || x < 0 || x >= width)
        return kNone;
    const auto first = runs.begin() + rowStart[y];
    const auto last = runs.begin() + rowStart[y + 1];
    const auto it = std::upper_bound(first, last, x, [](int32_t v, const Run& r) { return v < r.x0; });
    if (it == first)
        return kNone;
    // The last run starting at or before x is the only one that can hold it: with runs 2..4 and
    // 8..9, x = 5 picks 2..4 and fails the end test.
    const Run& run = *(it - 1);
    return x <= run.x1 ? run.region : kNone;
}

uint32_t wkPathRegions::Get(int32_t x, int32_t y) const {
    uint32_t region = RunRegion(x, y);
    if (region == kNone && !opened.empty()) {
        const auto it = opened.find(CellKey(x, y));
        if (it != opened.end())
            region = it->second;
    }
    return region == kNone ? kNone : Root(region);
}

void wkPathRegions::Open(const wkBitGrid& passable, int32_t x, int32_t y) {
    // A cell that closed and opens again still has its old region, which then merges with those of
    // its neighbours.
    uint32_t region = Get(x, y);
    for (const auto& [nx, ny] :
         {std::pair{x + 1, y}, std::pair{x - 1, y}, std::pair{x, y + 1}, std::pair{x, y - 1}}) {
        if (!passable.Get(nx, ny))
            continue;
        const uint32_t next = Get(nx, ny);
        if (next == kNone)
            continue;
        if (region == kNone)
            region = next;
        else
            Join(region, next);
    }
    if (region == kNone) {
        region = static_cast<uint32_t>(parent.size());
        parent.push_back(region);
    }
    // Cells inside a built run keep the run's number and need no entry. The stored number may stop
    // being a root later, as Get resolves it.
    if (RunRegion(x, y) == kNone)
        opened[CellKey(x, y)] = region;
}
