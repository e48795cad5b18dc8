/*
 * Reads grid maps and scenario lists from text into plain structures. Each reader checks its input
 * as it goes and gives up at the first fault, after one line on standard error that names the
 * file, so a caller gets a complete result or none.
 */
#include "GridMapFile.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// Returns false so that a bool reader can report and leave in one statement.
bool Fail(const std::string& path, const std::string& why) {
    std::cerr << path << ": " << why << "\n";
    return false;
}

// Takes the size lines in whatever order they come and stops after the word "map", still on that
// line. The value of "type" is read and dropped.
bool ReadHeader(std::istream& in, const std::string& path, GridMap& map) {
    std::string word;
    bool sawMap = false;
    while (!sawMap && in >> word) {
        if (word == "height")
            in >> map.height;
        else if (word == "width")
            in >> map.width;
        else if (word == "map")
            sawMap = true;
        else if (word == "type")
            in >> word;
        else
            return Fail(path, "unknown header word '" + word + "'");
    }
    // A size that is not a number puts the stream into a failed state, which ends the loop and is
    // caught here.
    if (!sawMap || !in || map.width <= 0 || map.height <= 0)
        return Fail(path, "header without a size or a 'map' line");
    return true;
}

bool IsOpenCell(char c) {
    return c == '.' || c == 'G' || c == 'S';
}

} // namespace

std::optional<GridMap> ReadGridMap(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Fail(path, "cannot be opened");
        return std::nullopt;
    }
    GridMap map;
    if (!ReadHeader(in, path, map))
        return std::nullopt;
    map.open.assign(static_cast<size_t>(map.width) * map.height, 0);
    std::string line;
    std::getline(in, line); // the end of the "map" line
    for (int32_t y = 0; y < map.height; ++y) {
        // Longer rows pass and the surplus is ignored, so a carriage return at the end does no
        // harm.
        if (!std::getline(in, line) || static_cast<int32_t>(line.size()) < map.width) {
            Fail(path, "row " + std::to_string(y) + " is missing or short");
            return std::nullopt;
        }
        for (int32_t x = 0; x < map.width; ++x)
            map.open[static_cast<size_t>(y) * map.width + x] = IsOpenCell(line[x]);
    }
    return map;
}

std::optional<std::vector<Scenario>> ReadScenarios(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Fail(path, "cannot be opened");
        return std::nullopt;
    }
    std::string line;
    std::getline(in, line); // version
    std::vector<Scenario> scenarios;
    uint32_t number = 1;
    while (std::getline(in, line)) {
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        std::istringstream fields(line);
        // Keeps the decimal point a point whatever the global locale is.
        fields.imbue(std::locale::classic());
        Scenario s;
        // Read to step over their columns, then dropped.
        int32_t bucket = 0, width = 0, height = 0;
        if (!(fields >> bucket >> s.mapName >> width >> height >> s.start.x >> s.start.y >> s.goal.x >>
              s.goal.y >> s.length)) {
            Fail(path, "line " + std::to_string(number) + " is malformed");
            return std::nullopt;
        }
        scenarios.push_back(s);
    }
    return scenarios;
}
