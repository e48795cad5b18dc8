// The open cells of a map as the terrain and buildings divide them: the largest connected area is the
// streets, and every open cell outside it is walled off, a goal that no walk from the streets reaches.
#pragma once

#include "Engine/Api/wkIMap.h"

#include <cstdint>
#include <vector>

struct TerrainAreas {
    uint32_t width = 0;
    std::vector<uint8_t> onStreets; // per cell, row by row
    std::vector<UnitCell> walledOff;

    bool IsOnStreets(UnitCell c) const { return onStreets[static_cast<size_t>(c.y) * width + c.x] != 0; }
};

TerrainAreas FindTerrainAreas(const wkIMap& map);
