// Plain Dijkstra over the same rules as the map's search, cell by cell and without any of its tricks,
// to check the lengths it finds; and the grids the tests search on.
#pragma once

#include "Engine/World/Path/wkPathGrid.h"
#include "Engine/World/Path/wkPathTypes.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

constexpr double kDiagonal = 1.4142135623730951;

// Whether a unit of the footprint fits on the cell: every cell of its body is free in the layer.
bool Fits(const wkPathGrid& grid, wkPathLayer layer, wkPathFootprint footprint, wkPathCell at);

// Shortest lengths from the start to every cell; negative where unreachable. The start itself is
// always left, like a unit leaves the cell it stands on.
std::vector<double> ReferenceDistances(const wkPathGrid& grid, wkPathLayer layer, wkPathFootprint footprint,
                                       wkPathCell start);

// Walks the codes from the start. Answers the length, or nothing when a step leaves the fitting cells
// or cuts a corner; `end` receives the last cell.
std::optional<double> WalkCodes(const wkPathGrid& grid, wkPathLayer layer, wkPathFootprint footprint,
                                wkPathCell start, const std::vector<uint8_t>& codes, wkPathCell& end);

// A grid from rows of text: '#' blocked, anything else open.
wkPathGrid GridFromText(const std::vector<std::string>& rows);

// Grids of the shapes the search meets: scattered obstacles, corridors of a maze, rooms with doors.
wkPathGrid RandomGrid(int32_t width, int32_t height, double blockedShare, std::mt19937& random);
wkPathGrid MazeGrid(int32_t width, int32_t height, std::mt19937& random);
wkPathGrid RoomsGrid(int32_t width, int32_t height, int32_t roomSide, std::mt19937& random);
