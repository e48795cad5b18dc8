/*
 * Times path planning on the shipped map, crowded with standing units, for goals that can be
 * reached and goals that are walled in. The pens go up first, then the remaining units fill random
 * free cells, and the query lists are drawn once the crowd is complete. The same queries then run
 * twice: through the map's own PlanPath, and through a bare finder on a copy of the grid, which
 * shows how much of the time is the search itself. The exit code is 1 when a walled-in goal yields
 * a path.
 */
#include "ShippedMapRun.h"

#include "TerrainAreas.h"

#include "Engine/Api/wkIMap.h"
#include "Engine/Api/wkIMapUnit.h"
#include "Engine/Files/wkFileSystem.h"
#include "Engine/World/Path/wkPathFinder.h"
#include "Engine/World/Path/wkPathGrid.h"
#include "Engine/World/wkMapLoader.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr const char* kMapFile = "test.xml";
constexpr uint32_t kStandingUnits = 2000;
// Pens of eight units around a free cell: goals that units wall in. The map's walled-off open cells are
// goals too.
constexpr uint32_t kPens = 25;
constexpr uint32_t kPenUnits = 8;
constexpr uint32_t kSearches = 4000;
// A fixed seed repeats the same crowd and queries from run to run, so figures can be compared.
constexpr uint32_t kSeed = 20261229;

using Clock = std::chrono::steady_clock;

// The least a map needs to count a unit as an obstacle: it stands on the map on one cell, is not
// airborne and does not move.
class StandingUnit final : public wkIMapUnit {
public:
    StandingUnit(uint32_t id, UnitCell cell) : id(id), cell(cell) {}
    uint32_t GetId() const override { return id; }
    UnitCell GetCell() const override { return cell; }
    UnitCell GetFootprint() override { return {0, 0}; }
    bool IsAirborne() const override { return false; }
    bool IsOnMap() const override { return true; }
    bool IsStatic() const override { return false; }

private:
    uint32_t id;
    UnitCell cell;
};

// The one cell the unit covers. MirrorGrid occupies it and the bare search gets the same area with
// its request, so the two must agree.
wkPathArea OwnArea(StandingUnit& unit) {
    const UnitCell c = unit.GetCell();
    return wkPathArea::Around({c.x, c.y}, {0, 0});
}

// Places units on the map and owns them. The map and the areas are borrowed and have to outlive
// it.
class Crowd {
public:
    Crowd(wkIMap& map, const TerrainAreas& areas) : map(map), size(map.GetSize()), areas(areas) {}

    // Open, on the streets, unoccupied and no pen's centre.
    bool IsFree(UnitCell c) const {
        // A pen's centre holds no unit, so the occupancy test alone would let it through; the last
        // test keeps later units and open goals out of it.
        return !map.IsCellBlocked(c.x, c.y) && areas.IsOnStreets(c) &&
               map.IsAreaOccupied({0, 0}, c, false) == nullptr &&
               std::find(pens.begin(), pens.end(), c) == pens.end();
    }
    // The nine cells of a pen must be free before BuildPen, which places its units without
    // checking.
    bool IsOpenSquare(UnitCell centre) const {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (!IsFree(Offset(centre, dx, dy)))
                    return false;
            }
        }
        return true;
    }
    UnitCell RandomFreeCell(std::mt19937& random) const {
        // The bounds are inclusive, hence size minus one. Blocked or taken cells are drawn again,
        // so the loop ends only if a free cell exists.
        std::uniform_int_distribution<int> x(0, static_cast<int>(size.width) - 1);
        std::uniform_int_distribution<int> y(0, static_cast<int>(size.height) - 1);
        for (;;) {
            const UnitCell c{static_cast<int16_t>(x(random)), static_cast<int16_t>(y(random))};
            if (IsFree(c))
                return c;
        }
    }
    StandingUnit& Stand(UnitCell cell) {
        // Units sit behind pointers, so the references given to the map and the queries stay valid
        // while the vector grows.
        units.push_back(std::make_unique<StandingUnit>(map.NewUnitId(), cell));
        map.AddUnit(*units.back());
        return *units.back();
    }
    // Stands eight units around a free cell, which stays free and walled in.
    void BuildPen(UnitCell centre) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx != 0 || dy != 0)
                    Stand(Offset(centre, dx, dy));
            }
        }
        // Recorded so that IsFree refuses the centre from now on.
        pens.push_back(centre);
    }
    const std::vector<UnitCell>& GetPens() const { return pens; }
    static UnitCell Offset(UnitCell c, int dx, int dy) {
        // The sum is an int, and braces do not allow narrowing it without the cast.
        return {static_cast<int16_t>(c.x + dx), static_cast<int16_t>(c.y + dy)};
    }
    size_t Count() const { return units.size(); }
    StandingUnit& Unit(size_t i) { return *units[i]; }

private:
    wkIMap& map;
    wkMapSize size;
    const TerrainAreas& areas;
    std::vector<std::unique_ptr<StandingUnit>> units;
    std::vector<UnitCell> pens;
};

// Successes and failures are summed apart, since a refused search can cost far more than a found
// one and would blur a common mean.
struct Timing {
    uint32_t searches = 0;
    uint32_t found = 0;
    double foundUs = 0;
    double failedUs = 0;
};

// Borrows its unit from the crowd, which must outlive the query.
struct Query {
    StandingUnit* unit;
    UnitCell goal;
};

template <typename Search>
void TimeSearch(Search&& search, const Query& query, Timing& timing) {
    const Clock::time_point t0 = Clock::now();
    const bool found = search(query);
    // The clock is read before the bookkeeping, which therefore stays out of the time.
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    ++timing.searches;
    if (found) {
        ++timing.found;
        timing.foundUs += us;
    } else {
        timing.failedUs += us;
    }
}

// The same cells and units as the map's own path grid, for timing the search without the map around it.
wkPathGrid MirrorGrid(const wkIMap& map, Crowd& crowd) {
    const wkMapSize size = map.GetSize();
    wkPathGrid grid(static_cast<int32_t>(size.width), static_cast<int32_t>(size.height));
    for (int32_t y = 0; y < grid.GetHeight(); ++y) {
        for (int32_t x = 0; x < grid.GetWidth(); ++x)
            grid.SetBlocked({x, y}, map.IsCellBlocked(x, y));
    }
    // Taken after the last unit stands; units added later would be absent from this copy.
    for (size_t i = 0; i < crowd.Count(); ++i)
        grid.Occupy(wkPathLayer::Ground, OwnArea(crowd.Unit(i)));
    return grid;
}

struct Figures {
    double mean = 0;
    double walledInMean = 0;
    bool allRefused = false;
};

// Alternates open and walled-in queries, so that drift in the machine's speed falls on both kinds
// alike. walledIn must be at least as long as open, whose length drives the loop.
template <typename Search>
Figures Measure(Search&& search, const std::vector<Query>& open, const std::vector<Query>& walledIn) {
    Timing reachable, refused;
    for (size_t i = 0; i < open.size(); ++i) {
        TimeSearch(search, open[i], reachable);
        TimeSearch(search, walledIn[i], refused);
    }
    // Means cover the expected outcome only: found paths for open goals, refusals for walled-in
    // ones. Either is 0 when there was no such outcome.
    const uint32_t noPath = refused.searches - refused.found;
    return {reachable.found ? reachable.foundUs / reachable.found : 0, noPath ? refused.failedUs / noPath : 0,
            refused.found == 0};
}

// How many times dearer a refusal is than a found path: 50 us against 10 us gives 5.
double Ratio(const Figures& f) {
    return f.mean > 0 ? f.walledInMean / f.mean : 0;
}

std::filesystem::path DataFolder() {
    // Data/ lies beside the program.
    return std::filesystem::canonical("/proc/self/exe").parent_path() / "Data";
}

} // namespace

int RunShippedMap() {
    const wkFileSystem files(DataFolder());
    const wkOwned<wkIMap> map = LoadMap(files, kMapFile);
    if (!map) {
        std::cerr << "the map " << kMapFile << " did not load from " << DataFolder() << "\n";
        return 2;
    }
    std::mt19937 random(kSeed);
    const TerrainAreas areas = FindTerrainAreas(*map);
    Crowd crowd(*map, areas);
    // Random centres are tried until 25 of them have a free square around them, which makes 200
    // pen units.
    while (crowd.GetPens().size() < kPens) {
        if (const UnitCell centre = crowd.RandomFreeCell(random); crowd.IsOpenSquare(centre))
            crowd.BuildPen(centre);
    }
    const std::vector<UnitCell>& pens = crowd.GetPens();
    // Units from this index on are the ones outside the pens.
    const size_t penUnits = crowd.Count();
    while (crowd.Count() < kStandingUnits)
        crowd.Stand(crowd.RandomFreeCell(random));
    // Walkers are units 200 to 1999. A pen's own unit stands next to the centre and could step in,
    // so it would not find that goal walled in.
    std::uniform_int_distribution<size_t> pickWalker(penUnits, crowd.Count() - 1);
    // Every other walled-in goal is a pen's centre, the rest lie behind the terrain's walls.
    std::uniform_int_distribution<size_t> pickWalledOff(
        0, areas.walledOff.empty() ? 0 : areas.walledOff.size() - 1);
    std::uniform_int_distribution<size_t> pickPen(0, pens.size() - 1);
    std::vector<Query> open, walledIn;
    for (uint32_t i = 0; i < kSearches; ++i) {
        // Braces evaluate from left to right, so the walker is drawn before the goal and the
        // sequence stays repeatable.
        open.push_back({&crowd.Unit(pickWalker(random)), crowd.RandomFreeCell(random)});
        // Without walled-off cells the odd queries go to pens as well, and pickWalledOff, whose
        // range is then a placeholder 0 to 0, is not used.
        const bool behindWalls = i % 2 == 1 && !areas.walledOff.empty();
        const UnitCell goal = behindWalls ? areas.walledOff[pickWalledOff(random)] : pens[pickPen(random)];
        walledIn.push_back({&crowd.Unit(pickWalker(random)), goal});
    }

    const Figures planned =
        Measure([&](const Query& q) { return map->PlanPath(*q.unit, q.goal, 0, 0); }, open, walledIn);
    const wkPathGrid grid = MirrorGrid(*map, crowd);
    wkPathFinder finder(grid);
    // The same two lists as above, so the difference between the figures comes from the work
    // around the search.
    const Figures searched = Measure(
        [&](const Query& q) {
            const UnitCell c = q.unit->GetCell();
            return finder.Plan(
                {{c.x, c.y}, {q.goal.x, q.goal.y}, {0, 0}, wkPathLayer::Ground, OwnArea(*q.unit)});
        },
        open, walledIn);

    const wkMapSize size = map->GetSize();
    std::cout << "map: " << kMapFile << " (" << size.width << " x " << size.height << ")\n"
              << "standing_units: " << crowd.Count() << " (" << kPens << " pens of " << kPenUnits << ")\n"
              << "walled_off_cells: " << areas.walledOff.size() << "\n"
              << "searches: " << kSearches << " to open goals, " << kSearches << " to walled-in goals\n"
              << "mean_us: " << planned.mean << "\n"
              << "walled_in_mean_us: " << planned.walledInMean << "\n"
              << "unreachable_over_mean: " << Ratio(planned) << "\n"
              << "search_only_mean_us: " << searched.mean << "\n"
              << "search_only_walled_in_mean_us: " << searched.walledInMean << "\n"
              << "search_only_unreachable_over_mean: " << Ratio(searched) << "\n";
    // A path to a walled-in goal means that a wall or a standing unit was passed, so the refusal
    // times no longer describe the full set and the run fails.
    if (!planned.allRefused || !searched.allRefused)
        std::cerr << "a walled-in goal gave a path\n";
    return planned.allRefused && searched.allRefused ? 0 : 1;
}
