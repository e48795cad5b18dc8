/*
 * Replays a scenario file's searches and measures the map's path search against a textbook A* on
 * the same cells. Maps load when a scenario first names them and stay cached for the later ones.
 * For a scenario, both searches are timed, then the finder's path is walked step by step on the
 * source map and its length compared with the published one. The exit code is 2 for unreadable
 * input and 1 when a path misses its published length.
 */
#include "ScenarioRun.h"

#include "GridMapFile.h"
#include "TextbookAStar.h"

#include "Engine/World/Path/wkPathFinder.h"
#include "Engine/World/Path/wkPathGrid.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>

namespace {

// Published lengths carry eight decimals.
constexpr double kLengthTolerance = 1e-4;
constexpr double kDiagonal = 1.4142135623730951;

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// The grid stores blocked cells where the map stores open ones, hence the negation.
wkPathGrid MakeGrid(const GridMap& map) {
    wkPathGrid grid(map.width, map.height);
    for (int32_t y = 0; y < map.height; ++y) {
        for (int32_t x = 0; x < map.width; ++x)
            grid.SetBlocked({x, y}, !map.IsOpen(x, y));
    }
    return grid;
}

// The length of a walk when every step stays on open cells without cutting a corner and the walk ends
// at the goal; a negative length otherwise.
double WalkLength(const GridMap& map, wkPathCell start, wkPathCell goal, const std::vector<uint8_t>& codes) {
    wkPathCell at = start;
    double length = 0;
    for (const uint8_t code : codes) {
        const wkPathStep s = kPathSteps[code];
        const bool diagonal = s.dx != 0 && s.dy != 0;
        // IsOpen is false outside the map, so a step over the edge fails here too. A diagonal from
        // (2,3) to (3,4) also needs (3,3) and (2,4) open.
        if (!map.IsOpen(at.x + s.dx, at.y + s.dy) ||
            (diagonal && (!map.IsOpen(at.x + s.dx, at.y) || !map.IsOpen(at.x, at.y + s.dy))))
            return -1;
        at = {at.x + s.dx, at.y + s.dy};
        length += diagonal ? kDiagonal : 1.0;
    }
    return at == goal ? length : -1;
}

// Sums over the scenarios run, with failed searches counted in both times.
struct Totals {
    uint32_t scenarios = 0;
    uint32_t optimal = 0;
    double searchUs = 0;
    double textbookUs = 0;
};

// Members are built in declaration order: the grid reads the map member, since m has been moved
// from by then, and the finder takes the finished grid. Reordering them would read an unbuilt
// member.
struct LoadedMap {
    GridMap map;
    wkPathGrid grid;
    wkPathFinder finder;

    explicit LoadedMap(GridMap m) : map(std::move(m)), grid(MakeGrid(map)), finder(grid) {}
};

// Both searches run back to back between clock readings; checking the path comes after the last
// reading and costs neither of them.
void RunOne(LoadedMap& loaded, const Scenario& s, Totals& totals) {
    const wkPathRequest request{s.start, s.goal, {0, 0}, wkPathLayer::Ground, {}};
    const Clock::time_point t0 = Clock::now();
    const bool found = loaded.finder.Plan(request);
    const Clock::time_point t1 = Clock::now();
    const std::optional<double> textbook = TextbookAStarLength(loaded.map, s.start, s.goal);
    const Clock::time_point t2 = Clock::now();

    totals.searchUs += Microseconds(t1 - t0);
    totals.textbookUs += Microseconds(t2 - t1);
    ++totals.scenarios;
    const double length = found ? WalkLength(loaded.map, s.start, s.goal, loaded.finder.GetPath()) : -1;
    // The tolerance works both ways, so a path shorter than published is a failure as well.
    if (length >= 0 && std::abs(length - s.length) <= kLengthTolerance) {
        ++totals.optimal;
        return;
    }
    // A length of -1 means no path, or for the finder also one that breaks the walking rules.
    std::cerr << "scenario " << totals.scenarios << " (" << s.start.x << "," << s.start.y << ") -> ("
              << s.goal.x << "," << s.goal.y << "): length " << length << ", published " << s.length
              << ", textbook " << (textbook ? *textbook : -1) << "\n";
}

} // namespace

int RunScenarioFile(const std::string& path) {
    const std::optional<std::vector<Scenario>> scenarios = ReadScenarios(path);
    if (!scenarios)
        return 2;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::map<std::string, std::unique_ptr<LoadedMap>> maps;
    Totals totals;
    for (const Scenario& s : *scenarios) {
        // Keeps just the file name: a scenario in sets/ that names maps/a/room.map reads
        // sets/room.map.
        const std::string file = (folder / std::filesystem::path(s.mapName).filename()).string();
        // A new key starts as a null pointer, which marks a map not loaded yet.
        auto& loaded = maps[file];
        if (!loaded) {
            std::optional<GridMap> map = ReadGridMap(file);
            if (!map)
                return 2;
            loaded = std::make_unique<LoadedMap>(std::move(*map));
            // The first plan builds the search's view of the map, once per map: not a search cost.
            loaded->finder.Plan({s.start, s.start, {0, 0}, wkPathLayer::Ground, {}});
        }
        RunOne(*loaded, s, totals);
    }
    // Without scenarios the means are 0 instead of a division by zero.
    const double mean = totals.scenarios ? totals.searchUs / totals.scenarios : 0;
    const double textbookMean = totals.scenarios ? totals.textbookUs / totals.scenarios : 0;
    std::cout << "scenarios: " << totals.scenarios << "\n"
              << "optimal: " << totals.optimal << "\n"
              << "mean_us: " << mean << "\n"
              << "textbook_astar_mean_us: " << textbookMean << "\n"
              << "speedup: " << (mean > 0 ? textbookMean / mean : 0) << "\n";
    return totals.optimal == totals.scenarios ? 0 : 1;
}
