/*
 * Chooses between two resolvers by first stripping a root that an absolute path may start with.
 */
#include "wkStreamFolders.h"

wkStreamFolders::wkStreamFolders(std::filesystem::path userFolder, std::filesystem::path dataFolder)
    : user(std::move(userFolder)), data(std::move(dataFolder)) {}

std::optional<std::filesystem::path> wkStreamFolders::ForReading(std::string_view path) const {
    if (HasUserFolder()) {
        const auto below = user.Below(path);
        if (auto found = user.Find(below ? std::string_view(*below) : path))
            return found;
        // An absolute path inside the user folder names that file alone, so a missing one is not
        // looked for in the data folder.
        if (below)
            return std::nullopt;
    }
    const auto below = data.Below(path);
    return data.Find(below ? std::string_view(*below) : path);
}

std::optional<std::filesystem::path> wkStreamFolders::ForWriting(std::string_view path) const {
    if (!HasUserFolder())
        return std::nullopt;
    const auto below = user.Below(path);
    return user.Place(below ? std::string_view(*below) : path);
}
