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

// Every cell's middle lies in exactly one of the larger squares, at the cell's layer and height, and a
// lawn's texture runs on across the squares: a tile is four cells.
TEST(Terrain, TheLargerSquaresCoverEveryCellOnceAsItsOwnSquareWould) {
    wkFileSystem files(Folders::DataFolder());
    const auto map = LoadMapData(files, "test.xml");
    ASSERT_TRUE(map);
    const wkTerrain terrain(map->width, map->height, map->ground, map->heights);
    const auto& vertices = terrain.GetVertices();
    const auto& indices = terrain.GetIndices();
    const size_t cells = static_cast<size_t>(map->width) * map->height;
    EXPECT_LT(indices.size() / 6, cells / 8);
    // The squares lie flat on the grid, so the first and last of a square's corners span it.
    struct Span {
        float x0, z0, x1, z1;
        const wkTerrain::Vertex* first;
        const wkTerrain::Vertex* last;
    };
    std::vector<Span> squares;
    for (size_t i = 0; i + 5 < indices.size(); i += 6) {
        const auto& a = vertices[indices[i]];
        const auto& d = vertices[indices[i + 5]];
        squares.push_back({a.position[0], a.position[2], d.position[0], d.position[2], &a, &d});
    }
    for (uint32_t y = 0; y < map->height; ++y)
        for (uint32_t x = 0; x < map->width; ++x) {
            const float px = (x + 0.5f) * kWorldUnitsPerCell, pz = (y + 0.5f) * kWorldUnitsPerCell;
            int found = 0;
            for (const Span& s : squares) {
                if (px < s.x0 || px > s.x1 || pz < s.z0 || pz > s.z1)
                    continue;
                ++found;
                EXPECT_EQ(s.first->texture[2], float(terrain.GetLayer(x, y))) << x << ", " << y;
                EXPECT_EQ(s.first->position[1], map->heights[y * map->width + x]) << x << ", " << y;
                if (terrain.GetLayer(x, y) != wkTerrain::Grass)
                    continue;
                const float fx = (px - s.x0) / (s.x1 - s.x0), fz = (pz - s.z0) / (s.z1 - s.z0);
                EXPECT_FLOAT_EQ(s.first->texture[0] + fx * (s.last->texture[0] - s.first->texture[0]),
                                (x + 0.5f) / 4.0f);
                EXPECT_FLOAT_EQ(s.first->texture[1] + fz * (s.last->texture[1] - s.first->texture[1]),
                                (y + 0.5f) / 4.0f);
            }
            ASSERT_EQ(found, 1) << "cell " << x << ", " << y;
        }
}

} // namespace
