// path_benchmark FILE.scen: the map's path search over a scenario file, against a textbook A*.
#include "ScenarioRun.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc == 2)
        return RunScenarioFile(argv[1]);
    std::cerr << "usage: path_benchmark FILE.scen\n";
    return 2;
}
