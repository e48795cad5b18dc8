// The parts of the map files: the plan's XML and the generated files' header, road networks and
// placed entities. Each reader throws wkMapFileError with the fault.
#pragma once

#include "Engine/World/wkByteReader.h"
#include "Engine/World/wkMapData.h"

#include <cstdint>
#include <string>

class wkIFileData;

inline constexpr char kCellFileMagic[4] = {'S', 'C', 'C', 'M'};
inline constexpr char kGraphFileMagic[4] = {'S', 'C', 'G', 'M'};
inline constexpr char kHeightFileMagic[4] = {'S', 'C', 'H', 'M'};
inline constexpr uint32_t kMapFormatVersion = 1;

// What each generated file repeats of the plan that it was made from.
struct wkMapHeader {
    uint32_t fingerprint = 0; // FNV-1a of the plan's bytes
    uint32_t width = 0;
    uint32_t height = 0;
};

uint32_t MapPlanFingerprint(const char* data, uint32_t size);

// Reads size, script, zones, spawn entries and events of the plan into `map`.
wkMapHeader ReadMapPlan(const wkIFileData& file, const std::string& path, wkMapData& map);
// Reads a generated file's header and checks it against the plan's.
void ReadMapHeader(wkByteReader& reader, const char (&magic)[4], const wkMapHeader& plan);
void ReadRoadNetworks(wkByteReader& reader, wkMapData& map);
void ReadPlacedEntities(wkByteReader& reader, wkMapData& map);
// Every spawn entry must name a road network of the graph file.
void CheckSpawnNetworks(const wkMapData& map);
