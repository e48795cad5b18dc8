/*
 * Splits a map's open cells into connected areas, with one label per cell in a row-by-row array.
 * FindTerrainAreas starts a Flood at each open cell still unlabelled, so each flood fills one
 * whole area and returns its size. A second pass compares the labels with that of the largest area
 * to fill the result.
 */
#include "TerrainAreas.h"

#include <algorithm>

namespace {

constexpr uint32_t kUnlabelled = UINT32_MAX;

// Labels the open area around `seed` (four neighbours; eight directions without cut corners join no
// more) and answers its size.
uint32_t Flood(const wkIMap& map, uint32_t width, uint32_t height, size_t seed, uint32_t label,
               std::vector<uint32_t>& labels) {
    std::vector<size_t> pending{seed};
    labels[seed] = label;
    uint32_t size = 0;
    while (!pending.empty()) {
        const size_t at = pending.back();
        pending.pop_back();
        ++size;
        const int32_t x = static_cast<int32_t>(at % width);
        const int32_t y = static_cast<int32_t>(at / width);
        for (const auto& [nx, ny] :
             {std::pair{x + 1, y}, std::pair{x - 1, y}, std::pair{x, y + 1}, std::pair{x, y - 1}}) {
            if (nx < 0 || ny < 0 || nx >= static_cast<int32_t>(width) || ny >= static_cast<int32_t>(height) ||
                map.IsCellBlocked(nx, ny))
                continue;
            const size_t next = static_cast<size_t>(ny) * width + nx;
            // Labelling a cell when it is pushed, not when it is popped, keeps it from entering
            // the stack twice, so the size counts it once.
            if (labels[next] == kUnlabelled) {
                labels[next] = label;
                pending.push_back(next);
            }
        }
    }
    return size;
}

} // namespace

TerrainAreas FindTerrainAreas(const wkIMap& map) {
    const wkMapSize size = map.GetSize();
    std::vector<uint32_t> labels(static_cast<size_t>(size.width) * size.height, kUnlabelled);
    std::vector<uint32_t> areaSizes;
    for (size_t i = 0; i < labels.size(); ++i) {
        const int32_t x = static_cast<int32_t>(i % size.width);
        const int32_t y = static_cast<int32_t>(i / size.width);
        // The new label is the current length of areaSizes, so a label is also the index of its
        // area's size.
        if (labels[i] == kUnlabelled && !map.IsCellBlocked(x, y))
            areaSizes.push_back(
                Flood(map, size.width, size.height, i, static_cast<uint32_t>(areaSizes.size()), labels));
    }
    // On equal sizes the first area found wins. With no open cell this gives 0, which matches
    // nothing, as the labels all stay kUnlabelled.
    const uint32_t streets =
        static_cast<uint32_t>(std::max_element(areaSizes.begin(), areaSizes.end()) - areaSizes.begin());
    TerrainAreas areas;
    areas.width = size.width;
    areas.onStreets.assign(labels.size(), 0);
    for (size_t i = 0; i < labels.size(); ++i) {
        if (labels[i] == streets)
            areas.onStreets[i] = 1;
        else if (labels[i] != kUnlabelled)
            areas.walledOff.push_back(
                {static_cast<int16_t>(i % size.width), static_cast<int16_t>(i / size.width)});
    }
    return areas;
}
