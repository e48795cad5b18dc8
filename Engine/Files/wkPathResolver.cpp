/*
 * Turns game paths into paths below one root folder. Split breaks the text into names and refuses
 * what could leave the root; Find, FindAsset and Place all start from it and then match one name
 * at a time against the disk. Below goes the other way for absolute paths, and its result still
 * has to pass through one of those methods to be checked.
 */
#include "wkPathResolver.h"

#include "wkCodePage.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool IsSlash(char c) {
    return c == '/' || c == '\\';
}

// A drive counts even without a slash after it, so "c:units.xml" is rooted too.
bool IsRooted(std::string_view path) {
    const bool drive =
        path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
    return (!path.empty() && IsSlash(path[0])) || drive;
}

// The entry of `folder` whose name matches `name` (Windows-1252) blind to case; the first in name order
// when several do.
std::optional<fs::path> FindBlindToCase(const fs::path& folder, const std::string& name) {
    std::error_code error;
    // The exact spelling wins over other matches and saves reading the whole folder.
    const fs::path exact = folder / wkCodePage::Utf8From1252(name);
    if (fs::exists(exact, error))
        return exact;
    const std::string wanted = wkCodePage::Fold1252(name);
    std::optional<fs::path> found;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const auto entryName = wkCodePage::Utf8To1252(it->path().filename().string());
        // Folders are listed in no fixed order, so the smallest path is kept: with "Test.xml" and
        // "TEST.xml" on disk, "test.xml" finds "TEST.xml". Names that do not fit Windows-1252 are
        // passed over.
        if (entryName && wkCodePage::Fold1252(*entryName) == wanted && (!found || it->path() < *found))
            found = it->path();
    }
    return found;
}

} // namespace

wkPathResolver::wkPathResolver(fs::path root) : root(std::move(root)) {}

std::optional<std::vector<std::string>> wkPathResolver::Split(std::string_view path) {
    if (IsRooted(path) || path.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::vector<std::string> names;
    size_t start = 0;
    // The pass at start == size handles the empty name after a last slash. An empty path thus
    // gives an empty list, not null.
    while (start <= path.size()) {
        const auto slash = std::find_if(path.begin() + start, path.end(), IsSlash);
        const size_t stop = static_cast<size_t>(slash - path.begin());
        const std::string_view name = path.substr(start, stop - start);
        if (name == "..")
            return std::nullopt;
        if (!name.empty() && name != ".")
            names.emplace_back(name);
        start = stop + 1;
    }
    return names;
}

// With no names this is the root itself, which is not tested for existence.
std::optional<fs::path> wkPathResolver::Walk(const std::vector<std::string>& names, size_t count) const {
    fs::path found = root;
    for (size_t i = 0; i < count; ++i) {
        auto next = FindBlindToCase(found, names[i]);
        if (!next)
            return std::nullopt;
        found = std::move(*next);
    }
    return found;
}

std::optional<fs::path> wkPathResolver::Find(std::string_view path) const {
    const auto names = Split(path);
    return names ? Walk(*names, names->size()) : std::nullopt;
}

std::optional<fs::path> wkPathResolver::FindAsset(std::string_view path,
                                                  std::span<const std::string_view> extensions) const {
    std::error_code error;
    if (auto exact = Find(path); exact && fs::is_regular_file(*exact, error))
        return exact;
    const auto names = Split(path);
    const auto folder = names && !names->empty() ? Walk(*names, names->size() - 1) : std::nullopt;
    if (!folder)
        return std::nullopt;
    // Only the last extension is dropped: "units/tank.dds" with ".gltf" and ".png" tries
    // "tank.gltf", then "tank.png", in "units".
    const std::string stem = fs::path(names->back()).stem().string();
    for (std::string_view extension : extensions) {
        if (auto file = FindBlindToCase(*folder, stem + std::string(extension));
            file && fs::is_regular_file(*file, error))
            return file;
    }
    return std::nullopt;
}

std::optional<fs::path> wkPathResolver::Place(std::string_view path) const {
    const auto names = Split(path);
    if (!names || names->empty())
        return std::nullopt;
    fs::path placed = root;
    bool exists = true;
    for (const std::string& name : *names) {
        // Below a missing folder nothing can exist, so the search stops at the first missing name
        // and the rest is only appended. With "Saves" on disk, "saves/New/a.sav" becomes
        // "Saves/New/a.sav".
        std::optional<fs::path> next = exists ? FindBlindToCase(placed, name) : std::nullopt;
        exists = next.has_value();
        placed = next ? std::move(*next) : placed / wkCodePage::Utf8From1252(name);
    }
    return placed;
}

std::optional<std::string> wkPathResolver::Below(std::string_view path) const {
    std::string given(path);
    std::replace(given.begin(), given.end(), '\\', '/');
    const std::string native = root.generic_string();
    const std::string spelled = wkCodePage::Utf8To1252(native).value_or(native);
    // The root is tried both as the disk spells it and in Windows-1252, since the given path may
    // hold either.
    for (const std::string& prefix : {native, spelled}) {
        if (prefix.empty() || prefix.front() != '/')
            continue;
        // The closing slash stops a root "/srv/data" from matching "/srv/database/a.xml".
        const std::string withSlash = prefix.back() == '/' ? prefix : prefix + '/';
        if (given.rfind(withSlash, 0) == 0)
            return given.substr(withSlash.size());
    }
    return std::nullopt;
}
