// The one place where a path written by the game becomes a file on this machine.
//
// Game paths are Windows-1252 text with either slash, in any case: "game\\units.xml", "Maps/Test.XML".
// A resolver maps them below its root folder, finds every name blind to case, and refuses a rooted path
// and any "..", so nothing the game is given can reach a file outside the root. It keeps no state and
// may be used from several threads at once.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class wkPathResolver {
public:
    explicit wkPathResolver(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root; }

    // The names of a game path, or null when it is rooted (a slash or a drive first) or climbs (".."),
    // or holds a zero byte. "." and empty names are dropped.
    static std::optional<std::vector<std::string>> Split(std::string_view path);

    // The existing file or folder that the path names.
    std::optional<std::filesystem::path> Find(std::string_view path) const;

    // An asset is found by its stem: the file of that path if there is one, else a file in the same
    // folder with the same stem and the first of `extensions` (".gltf", ".png") that is there.
    std::optional<std::filesystem::path> FindAsset(std::string_view path,
                                                   std::span<const std::string_view> extensions) const;

    // Where a file of that path is to be written: folders and a file that exist are found blind to
    // case, the names that are missing keep the path's spelling. Null when refused or empty.
    std::optional<std::filesystem::path> Place(std::string_view path) const;

    // The part of an absolute game path below the root, as a game path; null when it lies elsewhere or
    // is not absolute.
    std::optional<std::string> Below(std::string_view path) const;

private:
    // The first `count` names found one below the other, from the root.
    std::optional<std::filesystem::path> Walk(const std::vector<std::string>& names, size_t count) const;

    std::filesystem::path root;
};
