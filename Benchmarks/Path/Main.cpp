// path_benchmark FILE.scen: the map's path search over a scenario file, against a textbook A*.
// path_benchmark: the map's path search on the shipped test map among standing units.
#include "ScenarioRun.h"
#include "ShippedMapRun.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc == 1)
        return RunShippedMap();
    if (argc == 2)
        return RunScenarioFile(argv[1]);
    std::cerr << "usage: path_benchmark [FILE.scen]\n";
    return 2;
}
