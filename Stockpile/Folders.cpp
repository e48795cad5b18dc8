/*
 * Finds the documents folder from the environment, then user-dirs.dirs, then the home folder, and
 * builds the game's paths on it. MakeFolder creates the folders and signals failure by an empty
 * path, which callers must test before they join anything to it.
 */
#include "Stockpile/Folders.h"

#include "Platform/SharedLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace Folders {
namespace {

constexpr const char* kGameFolderName = "Sablecrest";

// The folder, created when missing; empty when it cannot be.
std::filesystem::path MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // The error code keeps this from throwing. Its content is ignored because the next test
    // decides: an existing folder passes, a plain file of that name gives the empty path.
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error) ? folder : std::filesystem::path();
}

constexpr const char* kDataFolderName = "Data";

std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the current folder.
    return home && *home ? std::filesystem::path(home) : std::filesystem::current_path();
}

// Reads XDG_DOCUMENTS_DIR from the environment or from user-dirs.dirs, where it looks like
// XDG_DOCUMENTS_DIR="$HOME/Documents".
std::filesystem::path XdgDocumentsFolder() {
    // Taken as it stands; "$HOME" is expanded only in values from the file below.
    if (const char* env = std::getenv("XDG_DOCUMENTS_DIR"); env && *env)
        return env;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path configDir =
        config && *config ? std::filesystem::path(config) : HomeFolder() / ".config";
    // If the file cannot be opened, the loop ends at once and the result is empty.
    std::ifstream dirs(configDir / "user-dirs.dirs");
    const std::string key = "XDG_DOCUMENTS_DIR=";
    for (std::string line; std::getline(dirs, line);) {
        if (line.rfind(key, 0) != 0)
            continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // Dropping "$HOME" leaves "/Documents", and relative_path strips its slash; joining an
        // absolute path would replace the home folder instead of extending it.
        if (value.rfind("$HOME", 0) == 0)
            return HomeFolder() / std::filesystem::path(value.substr(5)).relative_path();
        // A relative value is passed over and the search goes on with the next line.
        if (!value.empty() && value.front() == '/')
            return value;
    }
    return {};
}

} // namespace

std::filesystem::path DocumentsFolder() {
    // Later changes to the environment have no effect after the first call.
    static const std::filesystem::path folder = [] {
        std::filesystem::path xdg = XdgDocumentsFolder();
        return xdg.empty() ? HomeFolder() / "Documents" : xdg;
    }();
    return folder;
}

std::filesystem::path UserFolder() {
    return MakeFolder(DocumentsFolder() / kGameFolderName);
}

std::filesystem::path DataFolder() {
    return Platform::ExecutableFolder() / kDataFolderName;
}

std::filesystem::path NativePath(std::string_view path) {
    std::string native(path);
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

} // namespace Folders

const char* GetGameDynamicDataFolderName() {
    return Folders::kGameFolderName;
}

bool CreateShellFolderPath(int shellFolder, const Strings::ci_string& subFolder, Strings::ci_string& path) {
    if (shellFolder != ShellFolderDocuments)
        return false;
    // Separators are converted first, so that relative_path sees a leading one:
    // "\Sablecrest\Replay" becomes "Sablecrest/Replay" and stays under the documents folder. On
    // failure the caller's path is left unchanged.
    const std::filesystem::path relative = Folders::NativePath(Strings::FromCi(subFolder)).relative_path();
    const std::filesystem::path folder = Folders::MakeFolder(Folders::DocumentsFolder() / relative);
    if (folder.empty())
        return false;
    path = Strings::ToCi(folder.string());
    return true;
}
