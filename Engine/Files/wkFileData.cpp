/*
 * Reads a file into a byte vector and wraps such a vector with a closing zero.
 */
#include "wkFileData.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <system_error>

std::optional<std::vector<char>> wkFileData::ReadWhole(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    // Opening at the end makes tellg give the size; -1 stands for a failed open.
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    // A count of bytes travels as u32; the last value is kept for the closing zero.
    if (size < 0 || size >= std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    std::vector<char> bytes(static_cast<size_t>(size));
    file.seekg(0);
    if (!file.read(bytes.data(), size))
        return std::nullopt;
    return bytes;
}

wkFileData::wkFileData(std::vector<char> contents) : bytes(std::move(contents)) {
    // GetSize subtracts this byte, so even empty contents give a valid empty text.
    bytes.push_back('\0');
}
