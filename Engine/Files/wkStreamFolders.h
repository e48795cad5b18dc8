// Where file streams may go: the user folder for reading and writing, the data folder for reading.
//
// A relative path is taken below the user folder, and for reading below the data folder when the user
// folder has no such file. An absolute path must lie in one of them.
#pragma once

#include "wkPathResolver.h"

class wkStreamFolders {
public:
    // An empty user folder (one that could not be created) refuses every write.
    wkStreamFolders(std::filesystem::path userFolder, std::filesystem::path dataFolder);

    std::optional<std::filesystem::path> ForReading(std::string_view path) const;
    std::optional<std::filesystem::path> ForWriting(std::string_view path) const;

private:
    bool HasUserFolder() const { return !user.Root().empty(); }

    wkPathResolver user;
    wkPathResolver data;
};
