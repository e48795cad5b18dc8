// A data file read piece by piece: its size first, then its bytes.
#pragma once

#include "Engine/Api/wkIFile.h"

#include <fstream>

class wkPathResolver;

class wkFile final : public wkIFile {
public:
    // The resolver must outlive the file.
    explicit wkFile(const wkPathResolver& resolver) : resolver(resolver) {}

    int32_t Open(const std::string& path, uint32_t mode) override;
    uint32_t GetSize() const override { return size; }
    uint32_t Read(void* buffer, uint32_t bytes) override;
    void Close() override;
    void Release() override { delete this; }

private:
    ~wkFile() override = default;

    const wkPathResolver& resolver;
    std::ifstream file;
    uint32_t size = 0;
};
