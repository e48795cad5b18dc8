// Reads a map's four files through the engine's file system:
//
//     maps/NAME.xml   the plan: size, script, zones, spawn entries, events
//     maps/NAME.cm    the ground kind of every cell
//     maps/NAME.gm    road networks and placed entities
//     maps/NAME.hm    the height of every cell
//
// for a map file "NAME.xml" (the name less its last four characters). Every file is checked against
// the plan; a file that is missing, cut short or inconsistent gives null and one log record on `app`
// that names the file and the fault.
#pragma once

#include "Engine/Api/wkOwned.h"
#include "Engine/World/wkMapData.h"

#include <memory>
#include <string>

class wkIFileSystem;

std::unique_ptr<wkMapData> LoadMapData(const wkIFileSystem& files, const std::string& mapFile);

// The file name less its extension of three letters and a dot; a name of four characters or fewer whole.
std::string MapBaseName(const std::string& mapFile);

class wkIMap;

// The map of that file, or null as LoadMapData gives null. What wkICore::LoadMap answers.
wkOwned<wkIMap> LoadMap(const wkIFileSystem& files, const std::string& mapFile);
