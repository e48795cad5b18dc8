// Names that a server or a replay file hands the program and that become data paths: a map, a script, a
// mission, a sound. Such a name may only point below the data folder.
#pragma once

#include <string_view>

// False for a name that is rooted ("/maps/a.xml", "\\a"), names a drive ("c:a.xml") or has a ".." part
// ("maps/../../a"), with either slash. An empty name is safe: it points nowhere.
bool IsSafeDataName(std::string_view name);
