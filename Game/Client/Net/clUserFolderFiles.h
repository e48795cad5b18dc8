// The files of one folder below the user folder, as the saved-game and replay lists see them: names are
// matched without regard to case, and a file found that way is used under its own spelling on disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clUserFolderFiles {

struct Entry {
    // The name without folder, as found on disk.
    std::string name;
    // The low 32 bits of the last-write time in 100 ns steps since 1601, as the system's file times.
    uint32_t time;
};

// The folder (either slash) below the user folder; created when `create` is set. Null without a user
// folder, or when the folder is missing and not to be created or cannot be made.
std::optional<std::filesystem::path> Folder(std::string_view subFolder, bool create);

// A plain file name: not empty, no folder part, no drive, and neither "." nor "..".
bool IsPlainName(std::string_view name);

// The regular files of the folder whose names end in `extension`, ignoring case, in the order the folder
// gives them. Empty for a missing folder.
std::vector<Entry> List(const std::filesystem::path& folder, std::string_view extension);

// The regular file of the folder named `name` without regard to case, under its own spelling; null when
// there is none or the name is not plain.
std::optional<std::filesystem::path> Find(const std::filesystem::path& folder, std::string_view name);

// Where a file named `name` goes in the folder: the existing file of that name whatever its case, else
// the name as given. Null when the name is not plain.
std::optional<std::filesystem::path> Place(const std::filesystem::path& folder, std::string_view name);

} // namespace clUserFolderFiles
