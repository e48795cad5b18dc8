// Where the game writes: everything (user.cfg, logs, SaveGames, Replay, the registry file) goes to
// "Sablecrest/" in the user's documents folder, the XDG one if set, else $HOME/Documents.
#pragma once

#include "Platform/Export.h"
#include "Stockpile/Strings.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Folders {

// The user's documents folder, resolved once per process.
SC_EXPORT std::filesystem::path DocumentsFolder();

// DocumentsFolder() / "Sablecrest", created when missing. Empty when it cannot be created.
SC_EXPORT std::filesystem::path UserFolder();

// The finished "Data" folder beside the program.
SC_EXPORT std::filesystem::path DataFolder();

// A path that the game gives with either slash, as a native path.
SC_EXPORT std::filesystem::path NativePath(std::string_view path);

} // namespace Folders

// The folders that CreateShellFolderPath knows.
enum ShellFolder : int {
    ShellFolderDocuments = 5,
};

// "Sablecrest": the game's folder under the documents folder.
SC_EXPORT const char* GetGameDynamicDataFolderName();

// Joins the shell folder with the sub-folder (either slash; a leading one is ignored), creates it when
// missing and gives its full path. False when the shell folder is unknown or the folder cannot be made.
SC_EXPORT bool CreateShellFolderPath(int shellFolder, const Strings::ci_string& subFolder,
                                     Strings::ci_string& path);
