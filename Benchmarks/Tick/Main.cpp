// tick_benchmark [--ticks N] [--units 500|2000|4000]: the server's tick on the benchmark cities with
// the shipped game data, eight connected players and the city's mission script, at 500, 2,000 and 4,000
// units placed at the same density (or only the one size): half of them walking where their players send
// them, a tenth fighting, the rest townsfolk. Prints the mean and 99th-percentile tick for each, the growth
// of the mean from 500 to 4,000, and the worst tick after 200 units of the 2,000 are sent across the map at
// once.
#include "CityData.h"
#include "CityGame.h"

#include "Stockpile/CfgVar.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <numeric>
#include <vector>

// The program's fog-of-war setting, which the server's players read by name.
Cfg::Var<unsigned> cl_fow_divider("cl_fow_divider", 4, "Fog-of-war block side, cells",
                                  Cfg::ReadOnly | Cfg::NotMirrored);

namespace {

constexpr uint32_t kSizes[] = {500, 2000, 4000};
constexpr uint32_t kMassOrderSize = 2000;
constexpr uint32_t kMassOrderUnits = 200;
// Ticks after the mass order in which its searches and first steps fall.
constexpr uint32_t kMassOrderTicks = 30;
// Ticks before the measurement, while the first orders are planned and the fights begin.
constexpr uint32_t kWarmUpTicks = 50;
constexpr uint32_t kDefaultTicks = 300;
constexpr uint32_t kSeed = 20261229;

struct Figures {
    double mean = 0;
    double p99 = 0;
    double worst = 0;
};

Figures Summarise(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const size_t p99 = std::min(ms.size() - 1, ms.size() * 99 / 100);
    return {std::accumulate(ms.begin(), ms.end(), 0.0) / ms.size(), ms[p99], ms.back()};
}

std::string MapOf(uint32_t units) {
    return "city_" + std::to_string(units) + ".xml";
}

} // namespace

int main(int argc, char** argv) {
    uint32_t ticks = kDefaultTicks;
    uint32_t only = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ticks") == 0 && i + 1 < argc) {
            ticks = static_cast<uint32_t>(std::max(1, std::atoi(argv[++i])));
        } else if (std::strcmp(argv[i], "--units") == 0 && i + 1 < argc) {
            only = static_cast<uint32_t>(std::max(0, std::atoi(argv[++i])));
        } else {
            std::cerr << "usage: tick_benchmark [--ticks N] [--units 500|2000|4000]\n";
            return 2;
        }
    }
    const CityData data("tick");
    double mean500 = 0, mean4000 = 0;
    for (const uint32_t size : kSizes) {
        if (only != 0 && size != only)
            continue;
        CityGame game(data.Path(), MapOf(size), kSeed);
        if (!game.Start())
            return 1;
        game.Populate(size);
        std::cout << "units_" << size << ": " << game.CountUnits() << "\n" << std::flush;
        for (uint32_t i = 0; i < kWarmUpTicks; ++i)
            game.Tick();
        std::vector<double> ms;
        for (uint32_t i = 0; i < ticks; ++i)
            ms.push_back(game.Tick());
        const Figures figures = Summarise(ms);
        std::cout << "mean_ms_" << size << ": " << figures.mean << "\n"
                  << "p99_ms_" << size << ": " << figures.p99 << "\n"
                  << "worst_ms_" << size << ": " << figures.worst << "\n"
                  << std::flush;
        if (size == kSizes[0])
            mean500 = figures.mean;
        if (size == kSizes[std::size(kSizes) - 1])
            mean4000 = figures.mean;
        if (size == kMassOrderSize) {
            game.SendAcross(kMassOrderUnits);
            std::vector<double> after;
            for (uint32_t i = 0; i < kMassOrderTicks; ++i)
                after.push_back(game.Tick());
            std::cout << "mass_order_ms: " << Summarise(after).worst << "\n" << std::flush;
        }
        std::cout << "digest_" << size << ": " << std::hex << game.GetDigest() << std::dec << "\n";
    }
    if (mean500 > 0 && mean4000 > 0)
        std::cout << "growth_500_to_4000: " << mean4000 / mean500 << "\n";
    return 0;
}
