// The contents of a map's four files, as the loader reads them and the map keeps them. The formats are
// described in Docs/data.md.
#pragma once

#include "Engine/Api/wkGeometry.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Ground kinds of the cell file. Buildings and walls block; the rest is open.
enum class wkGround : uint8_t {
    Open = 0,
    Carriageway = 1,
    Pavement = 2,
    Building = 3,
    Wall = 4,
};
inline constexpr uint8_t kGroundKindCount = 5;

inline bool IsBlockingGround(wkGround ground) {
    return ground == wkGround::Building || ground == wkGround::Wall;
}

struct wkRoadNode {
    UnitCell cell;
    uint32_t network = 0;
    // The nodes that follow this one along the road: links[firstLink .. firstLink + linkCount).
    uint32_t firstLink = 0;
    uint32_t linkCount = 0;
};

struct wkRoadStart {
    uint32_t network = 0;
    int32_t node = -1;
    int32_t value = 0;
};

// A placed object: a building, which blocks its rectangle, or a small object that does not.
struct wkPlacedEntity {
    std::string mesh;
    std::string unitName;
    UnitCell corner;  // the lowest cell it covers
    UnitCell size;    // in cells
    float height = 0; // world units
};

struct wkMapObject {
    int32_t type = 0;
    std::string name;
    UnitCell a; // inclusive rectangle a..b
    UnitCell b;
    std::vector<std::pair<std::string, std::string>> properties;
};

struct wkSpawnEntry {
    std::string templateName;
    std::string network;
    std::string selector;
    int32_t value = 0;
    uint32_t maxCount = 0;
};

// A map event cycles through its phases: each holds its value for its seconds of game time.
struct wkMapEvent {
    struct Phase {
        float seconds = 0;
        int32_t value = 0;
    };
    std::string name;
    std::vector<Phase> phases;
};

struct wkMapData {
    uint32_t width = 0;
    uint32_t height = 0;
    std::string scriptName;

    std::vector<wkGround> ground; // row by row
    std::vector<float> heights;   // row by row, world units

    std::vector<std::string> networks;
    std::vector<wkRoadNode> nodes;
    std::vector<int32_t> links;
    std::vector<wkRoadStart> starts;

    std::vector<wkPlacedEntity> entities; // ids 1, 2, ... in this order
    std::vector<wkMapObject> objects;
    std::vector<wkSpawnEntry> spawns;
    std::vector<wkMapEvent> events;
};
