// Grid maps and scenario files of the common benchmark text format: a map is four header lines
// ("type", "height N", "width N", "map") and then one line of cells a row, where '.', 'G' and 'S' are
// open; a scenario file is a version line and then one search a line.
#pragma once

#include "Engine/World/Path/wkPathTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct GridMap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> open; // row by row, 1 where a unit may stand

    bool IsOpen(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && x < width && y < height && open[static_cast<size_t>(y) * width + x];
    }
};

struct Scenario {
    std::string mapName;
    wkPathCell start;
    wkPathCell goal;
    double length = 0; // the published shortest length
};

// Both answer nothing and print why on standard error when the file is missing or malformed.
std::optional<GridMap> ReadGridMap(const std::string& path);
std::optional<std::vector<Scenario>> ReadScenarios(const std::string& path);
