// A saved-game stream in memory: written bytes can be read back, or bytes given by hand read.
#pragma once

#include "Engine/Api/wkIStream.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace Tests {

class MemoryStream : public wkIStream {
public:
    // A stream that writes into bytes().
    MemoryStream() = default;
    // A stream that reads the bytes.
    explicit MemoryStream(std::vector<uint8_t> bytes) : data(std::move(bytes)), reading(true) {}

    void Transfer(void* address, uint32_t bytes) override {
        if (!reading) {
            const auto* from = static_cast<const uint8_t*>(address);
            data.insert(data.end(), from, from + bytes);
            return;
        }
        if (data.size() - position < bytes)
            throw wkFileException_EOF();
        std::memcpy(address, data.data() + position, bytes);
        position += bytes;
    }
    bool IsReading() const override { return reading; }
    bool IsWriting() const override { return !reading; }
    void SetVersion(uint32_t value) override { version = value; }
    uint32_t GetVersion() const override { return version; }
    void ReportError(const std::string& text) override { error = text; }
    std::string GetErrorText() const override { return error; }

    const std::vector<uint8_t>& Bytes() const { return data; }
    size_t Left() const { return data.size() - position; }

private:
    std::vector<uint8_t> data;
    size_t position = 0;
    bool reading = false;
    uint32_t version = 0;
    std::string error;
};

} // namespace Tests
