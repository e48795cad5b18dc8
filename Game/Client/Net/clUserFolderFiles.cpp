/*
 * Finds files in one folder below the user folder by name, whatever the case. Folder yields the
 * directory that the other calls take, Find settles a name to a file on disk, and Place builds on
 * Find to choose the path for a file to be written. Nothing is cached, so each call looks at the
 * disk again.
 */
#include "clUserFolderFiles.h"

#include "Stockpile/Folders.h"
#include "Stockpile/Strings.h"

#include <chrono>

namespace clUserFolderFiles {
namespace {

// 100 ns steps from 1601-01-01 to 1970-01-01.
constexpr uint64_t kEpochDifference = 116444736000000000ull;

uint32_t LowFileTime(const std::filesystem::directory_entry& file) {
    std::error_code error;
    const auto written = file.last_write_time(error);
    if (error)
        return 0;
    const auto since1970 = std::chrono::file_clock::to_sys(written).time_since_epoch();
    const auto steps =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10000000>>>(since1970);
    // The cast keeps the low half of the sum, which wraps every 2^32 steps, about 429 seconds, so
    // the value cannot order files by age.
    return static_cast<uint32_t>(kEpochDifference + static_cast<uint64_t>(steps.count()));
}

bool SameName(std::string_view a, std::string_view b) {
    return Strings::ci_string_view(a.data(), a.size()) == Strings::ci_string_view(b.data(), b.size());
}

bool EndsWith(std::string_view name, std::string_view ending) {
    // The size test must come first: for a name shorter than the ending the subtraction would wrap
    // and substr would throw.
    return name.size() >= ending.size() && SameName(name.substr(name.size() - ending.size()), ending);
}

} // namespace

std::optional<std::filesystem::path> Folder(std::string_view subFolder, bool create) {
    const std::filesystem::path user = Folders::UserFolder();
    if (user.empty())
        return std::nullopt;
    const std::filesystem::path folder = user / Folders::NativePath(subFolder);
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        return folder;
    // create_directories also makes missing parents, but returns false when it made nothing, so an
    // existing folder has to be caught by the test above.
    if (!create || !std::filesystem::create_directories(folder, error))
        return std::nullopt;
    return folder;
}

bool IsPlainName(std::string_view name) {
    // An embedded null would cut the name short once it reaches the system as a C string.
    return !name.empty() && name.find_first_of("/\\:") == std::string_view::npos && name != "." &&
           name != ".." && name.find('\0') == std::string_view::npos;
}

std::vector<Entry> List(const std::filesystem::path& folder, std::string_view extension) {
    std::vector<Entry> found;
    std::error_code error;
    // An error ends the walk without an exception, and the entries gathered so far are still
    // returned.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code kind;
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(kind) && EndsWith(name, extension))
            found.push_back({name, LowFileTime(*it)});
    }
    return found;
}

std::optional<std::filesystem::path> Find(const std::filesystem::path& folder, std::string_view name) {
    if (!IsPlainName(name))
        return std::nullopt;
    std::error_code error;
    // The name as given first: the usual case, and the only one a folder that tells case apart needs.
    const std::filesystem::path exact = folder / std::string(name);
    if (std::filesystem::is_regular_file(exact, error))
        return exact;
    // When several names differ only in case, the first one the folder gives wins.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code kind;
        if (it->is_regular_file(kind) && SameName(it->path().filename().string(), name))
            return it->path();
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> Place(const std::filesystem::path& folder, std::string_view name) {
    if (!IsPlainName(name))
        return std::nullopt;
    // Reusing the existing spelling keeps "Quick.sav" from landing beside "quick.sav" where the
    // folder tells case apart.
    if (auto existing = Find(folder, name))
        return existing;
    return folder / std::string(name);
}

} // namespace clUserFolderFiles
