// The game's read-only data: the files under Data/ beside the program.
//
// A data path is 8-bit text with either slash in any case ("game\\units.xml", "Maps/Test.XML"); it is
// found whatever the case of the names on disk. A rooted path and any ".." are refused. Every operation
// may be called from the program's and the server's thread at once.
#pragma once

#include "Engine/Api/wkIFileData.h"
#include "Engine/Api/wkOwned.h"

#include <cstdint>
#include <string>
#include <vector>

class wkIFileSystem {
public:
    // The file read whole, or null when it is missing, refused or cannot be read.
    virtual wkOwned<wkIFileData> OpenFile(const std::string& path) const = 0;

    // A CRC-32 over the files in the order given: each adds its byte count and its bytes, a missing one a
    // mark of its own. The names themselves do not count, so two machines that hold the same bytes agree
    // however they spell the paths.
    virtual uint32_t Checksum(const std::vector<std::string>& paths) const = 0;

    // The files directly in a folder named from the program's folder, which must lie in Data/ ("Data/Maps/"):
    // each is the folder as given, a slash, and the file's name, sorted by name. Empty for a folder that
    // is missing, refused or outside Data/.
    virtual std::vector<std::string> ListFiles(const std::string& folder) const = 0;

protected:
    virtual ~wkIFileSystem() = default;
};
