/*
 * Opens, checksums and lists data files, after wkPathResolver has turned each game path into a
 * file on disk. A path that is refused or not found gives a null, an empty list or a mark in the
 * checksum. The checksum runs one CRC through the files in the order given.
 */
#include "wkFileSystem.h"

#include "wkCodePage.h"
#include "wkFileData.h"

#include <boost/crc.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Stands in the checksum for a file that is missing or cannot be read; no file that is read has it.
constexpr uint32_t kMissingFileMark = std::numeric_limits<uint32_t>::max();
constexpr size_t kChecksumChunk = 64 * 1024;

// The low byte goes first whatever the machine's byte order, so the sum is the same everywhere:
// 258 is added as 2, 1, 0, 0.
void AddCount(boost::crc_32_type& crc, uint32_t count) {
    const std::array<unsigned char, 4> bytes = {
        static_cast<unsigned char>(count),
        static_cast<unsigned char>(count >> 8),
        static_cast<unsigned char>(count >> 16),
        static_cast<unsigned char>(count >> 24),
    };
    crc.process_bytes(bytes.data(), bytes.size());
}

// Adds the file's byte count and bytes; false, with nothing added, when it cannot be read whole.
bool AddFile(boost::crc_32_type& crc, const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return false;
    const auto size = fs::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    // The size limit keeps a real count from equalling the mark and lets it fit the 32-bit cast
    // below.
    if (error || !file || size >= kMissingFileMark)
        return false;
    // Work on a copy: when a read fails halfway, the caller's CRC is untouched and can still take
    // the mark.
    boost::crc_32_type withFile = crc;
    AddCount(withFile, static_cast<uint32_t>(size));
    std::vector<char> chunk(kChecksumChunk);
    uintmax_t left = size;
    while (left > 0) {
        // A file of 150000 bytes is read as 65536, 65536 and 18928.
        const auto want = static_cast<std::streamsize>(std::min<uintmax_t>(left, chunk.size()));
        if (!file.read(chunk.data(), want))
            return false;
        withFile.process_bytes(chunk.data(), static_cast<size_t>(want));
        left -= static_cast<uintmax_t>(want);
    }
    crc = withFile;
    return true;
}

} // namespace

wkFileSystem::wkFileSystem(fs::path dataRoot) : resolver(std::move(dataRoot)) {}

wkOwned<wkIFileData> wkFileSystem::OpenFile(const std::string& path) const {
    const auto found = resolver.Find(path);
    auto bytes = found ? wkFileData::ReadWhole(*found) : std::nullopt;
    if (!bytes)
        return nullptr;
    return wkOwned<wkIFileData>(new wkFileData(std::move(*bytes)));
}

// Names do not enter the CRC, but order does. The count before each file's bytes keeps "ab", "c"
// apart from "a", "bc".
uint32_t wkFileSystem::Checksum(const std::vector<std::string>& paths) const {
    boost::crc_32_type crc;
    for (const std::string& path : paths) {
        const auto found = resolver.Find(path);
        if (!found || !AddFile(crc, *found))
            AddCount(crc, kMissingFileMark);
    }
    return crc.checksum();
}

std::vector<std::string> wkFileSystem::ListFiles(const std::string& folder) const {
    auto names = wkPathResolver::Split(folder);
    const std::string rootName = resolver.Root().filename().string();
    // The folder must start with the root's own name, in any case: with a root named Data,
    // "data/Maps" is looked up as "Maps/".
    if (!names || names->empty() || wkCodePage::Fold1252(names->front()) != wkCodePage::Fold1252(rootName))
        return {};
    std::string below;
    for (size_t i = 1; i < names->size(); ++i)
        below += (*names)[i] + '/';
    const auto found = resolver.Find(below);
    std::error_code error;
    if (!found || !fs::is_directory(*found, error))
        return {};

    std::vector<std::string> files;
    for (fs::directory_iterator it(*found, error), end; !error && it != end; it.increment(error)) {
        // A separate error code, so that one entry whose type cannot be read does not end the
        // loop.
        std::error_code kind;
        const auto name = wkCodePage::Utf8To1252(it->path().filename().string());
        if (name && it->is_regular_file(kind))
            files.push_back(*name);
    }
    std::sort(files.begin(), files.end());
    const bool endsWithSlash = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
    for (std::string& file : files)
        file = folder + (endsWithSlash ? "" : "/") + file;
    return files;
}
