/*
 * Opens a resolved data file for binary reading and hands out its bytes in pieces, with the size
 * fixed at opening.
 */
#include "wkFile.h"

#include "wkPathResolver.h"

#include <limits>
#include <system_error>

int32_t wkFile::Open(const std::string& path, uint32_t mode) {
    // Comes first, so even a refused or failed Open leaves the previous file closed and the size
    // at zero.
    Close();
    if (mode != ModeRead || !wkPathResolver::Split(path))
        return Refused;
    const auto found = resolver.Find(path);
    std::error_code error;
    if (!found || !std::filesystem::is_regular_file(*found, error))
        return NotFound;
    const auto bytes = std::filesystem::file_size(*found, error);
    if (error || bytes > std::numeric_limits<uint32_t>::max())
        return OpenFailed;
    file.open(*found, std::ios::binary);
    if (!file)
        return OpenFailed;
    size = static_cast<uint32_t>(bytes);
    return Opened;
}

uint32_t wkFile::Read(void* buffer, uint32_t bytes) {
    if (!file.is_open())
        return 0;
    file.read(static_cast<char*>(buffer), bytes);
    const auto got = static_cast<uint32_t>(file.gcount());
    // A short read sets the end and fail flags; clearing them keeps the stream usable.
    if (file.eof())
        file.clear();
    return got;
}

void wkFile::Close() {
    if (file.is_open())
        file.close();
    file.clear();
    size = 0;
}
