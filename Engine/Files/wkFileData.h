// A file read whole into memory, closed by a zero byte.
#pragma once

#include "Engine/Api/wkIFileData.h"

#include <filesystem>
#include <optional>
#include <vector>

class wkFileData final : public wkIFileData {
public:
    // The file's bytes, or null when it cannot be read or does not fit a 32-bit count.
    static std::optional<std::vector<char>> ReadWhole(const std::filesystem::path& path);

    explicit wkFileData(std::vector<char> bytes);

    const char* GetText() const override { return bytes.data(); }
    uint32_t GetSize() const override { return static_cast<uint32_t>(bytes.size() - 1); }
    void Release() override { delete this; }

private:
    ~wkFileData() override = default;
    std::vector<char> bytes;
};
