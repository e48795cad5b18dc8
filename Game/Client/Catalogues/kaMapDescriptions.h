// The single-player and multiplayer maps: one description file ".smd" per map in "Data/Maps/", read
// afresh at every call, so a map added while the program runs is listed.
//
//     <root>
//       <map file="test.xml" name="Harbour Ward" type="singleplayer" image="..." win_text="...">
//         <player id="1" side="good" zone="north"/>
//       </map>
//     </root>
#pragma once

#include "Game/Client/Catalogues/kaMapInfo.h"

#include <optional>
#include <string_view>
#include <vector>

class wkICore;

namespace kaMapDescriptions {

// The folder of the description files, as the core's file list names it.
inline constexpr const char* kFolder = "Data/Maps/";

// Appends the maps of the kind (single-player or multiplayer) in the order the core lists the files;
// `out` is not cleared. Files that cannot be read, do not parse or describe no map of the kind are
// skipped without a word.
void Append(wkICore& core, int32_t kind, std::vector<kaMapInfo>& out);

// The map that one description file's text describes, when it is one of the kind.
std::optional<kaMapInfo> Read(std::string_view text, int32_t kind);

} // namespace kaMapDescriptions
