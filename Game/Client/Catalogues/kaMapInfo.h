// One entry of a list of playable maps, as the map selection and the lobby show it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum kaMapKind : int32_t {
    MapKindTutorial = 1,
    MapKindStoryline = 2,
    MapKindSinglePlayer = 3,
    MapKindMultiplayer = 4,
};

struct kaMapPlayerStart {
    int32_t id;
    // 1 good, 2 evil, 3 either.
    int32_t side;
    // Start zone name; may be empty.
    std::string zone;
};

struct kaMapInfo {
    // The map file; for a mission, its id.
    std::string file;
    std::string name;
    std::string description;
    int32_t kind;
    // A mission's icon number; 0 for a map description.
    int32_t icon;
    std::string image;
    // What a won or lost game of the map tells; empty for missions, whose flow has its own.
    std::string win_text;
    std::string lose_text;
    std::vector<kaMapPlayerStart> players;
};
