// The yardstick: A* as a textbook gives it, over the eight neighbours of each cell with the same rules
// as the map's search (no cut corners, costs 1 and the square root of 2) and the octile estimate.
#pragma once

#include "GridMapFile.h"

#include <optional>

// The shortest length from start to goal, or nothing when the goal cannot be reached.
std::optional<double> TextbookAStarLength(const GridMap& map, wkPathCell start, wkPathCell goal);
