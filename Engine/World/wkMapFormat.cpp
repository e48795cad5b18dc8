/*
 * Reads the parts of the map files from a byte reader and checks them against the map and the
 * plan. Each function reads on from where the reader stands, so calls must follow the order of the
 * file. ReadMapHeader only compares the size; the caller must set the map's width and height
 * before nodes or entities are read. A fault throws wkMapFileError and may leave the map partly
 * filled.
 */
#include "Engine/World/wkMapFormat.h"

#include <cmath>
#include <cstring>

namespace {

// Bytes of the fixed part of a node record (x, y, network, link count) and of a start record.
constexpr uint32_t kNodeRecordBytes = 12;
constexpr uint32_t kStartRecordBytes = 12;

// The signs are tested before the casts, which would turn a negative number into a huge one. The
// sums are made as int, so two int16_t values cannot overflow. On a map 100 wide, corner 98 fits
// with size 2 but not with size 3.
void CheckRectOnMap(const wkMapData& map, UnitCell corner, UnitCell size, const std::string& what) {
    if (size.x <= 0 || size.y <= 0 || corner.x < 0 || corner.y < 0 ||
        static_cast<uint32_t>(corner.x + size.x) > map.width ||
        static_cast<uint32_t>(corner.y + size.y) > map.height)
        throw wkMapFileError(what + " does not lie on the map");
}

void ReadNodes(wkByteReader& reader, wkMapData& map) {
    const uint32_t count = reader.Read<uint32_t>();
    reader.NeedItems(count, kNodeRecordBytes);
    map.nodes.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        wkRoadNode node;
        // Braces evaluate from left to right, so x is read before y.
        node.cell = {reader.Read<int16_t>(), reader.Read<int16_t>()};
        node.network = reader.Read<uint32_t>();
        node.linkCount = reader.Read<uint32_t>();
        // Taken before the node's own links are added: if node 0 has 2 links, node 1 starts at 2.
        node.firstLink = static_cast<uint32_t>(map.links.size());
        const std::string what = "road node " + std::to_string(i);
        CheckRectOnMap(map, node.cell, {1, 1}, what);
        if (node.network >= map.networks.size())
            throw wkMapFileError(what + " belongs to no road network");
        reader.NeedItems(node.linkCount, sizeof(int32_t));
        for (uint32_t k = 0; k < node.linkCount; ++k)
            map.links.push_back(reader.Read<int32_t>());
        map.nodes.push_back(node);
    }
    // Checked only once all nodes are read, because a link may lead to a node later in the file.
    for (const int32_t link : map.links) {
        if (link < 0 || static_cast<uint32_t>(link) >= map.nodes.size())
            throw wkMapFileError("a road link leads to node " + std::to_string(link) +
                                 ", which does not exist");
    }
}

void ReadStarts(wkByteReader& reader, wkMapData& map) {
    const uint32_t count = reader.Read<uint32_t>();
    reader.NeedItems(count, kStartRecordBytes);
    for (uint32_t i = 0; i < count; ++i) {
        wkRoadStart start;
        start.network = reader.Read<uint32_t>();
        start.node = reader.Read<int32_t>();
        start.value = reader.Read<int32_t>();
        // The range test must come first, as the node is then used as an index. A matching network
        // is also a valid one, since ReadNodes has checked that of each node.
        if (start.node < 0 || static_cast<uint32_t>(start.node) >= map.nodes.size() ||
            map.nodes[start.node].network != start.network)
            throw wkMapFileError("road start " + std::to_string(i) + " is no node of its network");
        map.starts.push_back(start);
    }
}

} // namespace

void ReadMapHeader(wkByteReader& reader, const char (&magic)[4], const wkMapHeader& plan) {
    // The parameter is a reference to an array, so sizeof gives its 4 bytes and not the size of a
    // pointer.
    if (std::memcmp(reader.Take(sizeof magic), magic, sizeof magic) != 0)
        throw wkMapFileError("not a map file of this kind");
    const uint32_t version = reader.Read<uint32_t>();
    if (version != kMapFormatVersion)
        throw wkMapFileError("format version " + std::to_string(version) + " is not " +
                             std::to_string(kMapFormatVersion));
    if (reader.Read<uint32_t>() != plan.fingerprint)
        throw wkMapFileError("made from another version of the plan");
    const uint32_t width = reader.Read<uint32_t>();
    const uint32_t height = reader.Read<uint32_t>();
    if (width != plan.width || height != plan.height)
        throw wkMapFileError("size " + std::to_string(width) + " x " + std::to_string(height) +
                             " differs from the plan's " + std::to_string(plan.width) + " x " +
                             std::to_string(plan.height));
}

// The order matters: nodes are checked against the network names, and starts against the nodes.
void ReadRoadNetworks(wkByteReader& reader, wkMapData& map) {
    const uint32_t count = reader.Read<uint32_t>();
    // Even an empty name takes the 4 bytes of its length, so this is the least that `count` names
    // need.
    reader.NeedItems(count, sizeof(uint32_t));
    for (uint32_t i = 0; i < count; ++i)
        map.networks.push_back(reader.ReadText());
    ReadNodes(reader, map);
    ReadStarts(reader, map);
}

void ReadPlacedEntities(wkByteReader& reader, wkMapData& map) {
    const uint32_t count = reader.Read<uint32_t>();
    // Two texts' byte counts and the rectangle and height.
    constexpr uint32_t kLeastEntityBytes = 2 * sizeof(uint32_t) + 4 * sizeof(int16_t) + sizeof(float);
    // At least 8 + 8 + 4 = 20 bytes each, tested before the reserve so that a false count cannot
    // claim memory.
    reader.NeedItems(count, kLeastEntityBytes);
    map.entities.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        wkPlacedEntity entity;
        entity.mesh = reader.ReadText();
        entity.unitName = reader.ReadText();
        entity.corner = {reader.Read<int16_t>(), reader.Read<int16_t>()};
        entity.size = {reader.Read<int16_t>(), reader.Read<int16_t>()};
        entity.height = reader.Read<float>();
        // Counted from 1 to match the entity's id on the map.
        CheckRectOnMap(map, entity.corner, entity.size, "placed entity " + std::to_string(i + 1));
        // Refuses infinities as well as NaN, either of which would spoil the entity's box.
        if (!std::isfinite(entity.height))
            throw wkMapFileError("placed entity " + std::to_string(i + 1) +
                                 " has a height that is not a number");
        map.entities.push_back(std::move(entity));
    }
}

// Needs both the networks and the spawn entries to be read already. Names must match exactly, and
// a map without spawn entries passes.
void CheckSpawnNetworks(const wkMapData& map) {
    for (const wkSpawnEntry& spawn : map.spawns) {
        bool found = false;
        for (const std::string& network : map.networks)
            found = found || network == spawn.network;
        if (!found)
            throw wkMapFileError("spawn entry '" + spawn.templateName + "' names the road network '" +
                                 spawn.network + "', which the road file lacks");
    }
}
