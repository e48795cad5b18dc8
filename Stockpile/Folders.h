// Where the game writes: everything (user.cfg, logs, SaveGames, Replay, the registry file) goes to
// "Sablecrest/" in the user's documents folder, the XDG one if set, else $HOME/Documents.
#pragma once

#include "Platform/Export.h"

#include <filesystem>
#include <string>

namespace Folders {

// The user's documents folder, resolved once per process.
SC_EXPORT std::filesystem::path DocumentsFolder();

// DocumentsFolder() / "Sablecrest", created when missing. Empty when it cannot be created.
SC_EXPORT std::filesystem::path UserFolder();

} // namespace Folders
