#include "Engine/World/Path/wkPathRegions.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace {

uint32_t FindRoot(std::vector<uint32_t>& parent, uint32_t i) {
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}

void Join(std::vector<uint32_t>& parent, uint32_t a, uint32_t b) {
    a = FindRoot(parent, a);
    b = FindRoot(parent, b);
    if (a != b)
        parent[std::max(a, b)] = std::min(a, b);
}

} // namespace

wkPathRegions::wkPathRegions(const wkBitGrid& passable) : height(passable.GetHeight()) {
    CollectRuns(passable);
    std::vector<uint32_t> parent(runs.size());
    std::iota(parent.begin(), parent.end(), 0u);
    JoinRows(parent);

    std::vector<uint32_t> regionOfRoot(runs.size(), kNone);
    for (uint32_t i = 0; i < runs.size(); ++i) {
        uint32_t& region = regionOfRoot[FindRoot(parent, i)];
        if (region == kNone)
            region = count++;
        runs[i].region = region;
    }
}

void wkPathRegions::CollectRuns(const wkBitGrid& passable) {
    rowStart.assign(static_cast<size_t>(height) + 1, 0);
    for (int32_t y = 0; y < height; ++y) {
        rowStart[y] = static_cast<uint32_t>(runs.size());
        int32_t x = 0;
        const int32_t width = passable.GetWidth();
        while (x < width) {
            // Skip to the next set bit, then to the next clear one.
            uint64_t bits = passable.Window(x, y);
            if (bits == 0) {
                x += 64;
                continue;
            }
            const int32_t start = x + std::countr_zero(bits);
            int32_t end = start;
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

void wkPathRegions::JoinRows(std::vector<uint32_t>& parent) const {
    for (int32_t y = 1; y < height; ++y) {
        uint32_t above = rowStart[y - 1];
        const uint32_t aboveEnd = rowStart[y];
        for (uint32_t i = rowStart[y]; i < rowStart[y + 1]; ++i) {
            while (above < aboveEnd && runs[above].x1 < runs[i].x0)
                ++above;
            for (uint32_t j = above; j < aboveEnd && runs[j].x0 <= runs[i].x1; ++j)
                Join(parent, i, j);
        }
    }
}

uint32_t wkPathRegions::Get(int32_t x, int32_t y) const {
    if (y < 0 || y >= height)
        return kNone;
    const auto first = runs.begin() + rowStart[y];
    const auto last = runs.begin() + rowStart[y + 1];
    const auto it = std::upper_bound(first, last, x, [](int32_t v, const Run& r) { return v < r.x0; });
    if (it == first)
        return kNone;
    const Run& run = *(it - 1);
    return x <= run.x1 ? run.region : kNone;
}
