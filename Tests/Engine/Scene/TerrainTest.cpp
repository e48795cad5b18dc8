#include "Engine/Files/wkFileSystem.h"
#include "Engine/Scene/wkTerrain.h"
#include "Engine/World/wkMapLoader.h"
#include "Stockpile/Folders.h"

#include <gtest/gtest.h>

namespace {

// The test map's first street along x is centred on row 32 and the first along y on column 32, each
// with a carriageway of 8 cells and pavements of 2.
TEST(Terrain, TheTestMapsGroundShowsLanesCrossingsPavementsAndLawns) {
    wkFileSystem files(Folders::DataFolder());
    const auto map = LoadMapData(files, "test.xml");
    ASSERT_TRUE(map);
    const wkTerrain terrain(map->width, map->height, map->ground, map->heights);
    using L = wkTerrain::Layer;
    struct Cell {
        int32_t x, y;
        wkTerrain::Layer layer;
    };
    const Cell cells[] = {
        {60, 31, L::Lane},     {60, 32, L::Lane},     {60, 29, L::Asphalt},  // lane strip, then the lanes
        {31, 60, L::Lane},     {32, 32, L::Asphalt},  {36, 29, L::Asphalt},  // a junction and its margin
        {37, 30, L::Crossing}, {39, 33, L::Crossing}, {40, 30, L::Lane},     // the crossing's three cells
        {30, 26, L::Crossing}, {60, 27, L::Pavement}, {60, 36, L::Pavement}, // kerbs either side
        {60, 60, L::Grass},    {20, 20, L::Grass},
    };
    for (const Cell& c : cells)
        EXPECT_EQ(int(terrain.GetLayer(c.x, c.y)), int(c.layer)) << "cell " << c.x << ", " << c.y;
    // The bank stands on plaza stone at (42, 42) .. (51, 49).
    EXPECT_EQ(int(terrain.GetLayer(45, 45)), int(L::Plaza));
}

} // namespace
