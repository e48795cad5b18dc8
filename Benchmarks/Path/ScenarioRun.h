// Runs every search of a scenario file with the map's path search and with the textbook A*, checks
// each path against the published length and prints the figures.
#pragma once

#include <string>

// The process's exit code: 0 when every path is valid and as short as published.
int RunScenarioFile(const std::string& path);
