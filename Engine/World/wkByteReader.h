// Reads the little-endian fields of a generated map file, and says where a file ends too soon.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>

// The fault of a map file, in words fit for the log.
class wkMapFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class wkByteReader {
public:
    wkByteReader(const char* data, uint32_t size) : data(data), size(size) {}

    template <typename T>
    T Read() {
        static_assert(std::is_trivially_copyable_v<T>);
        Need(sizeof(T));
        T value;
        std::memcpy(&value, data + offset, sizeof(T));
        offset += sizeof(T);
        return value;
    }

    // A u32 byte count, then the text.
    std::string ReadText() {
        const uint32_t length = Read<uint32_t>();
        Need(length);
        std::string text(data + offset, length);
        offset += length;
        return text;
    }

    // Reads `count` items of `itemBytes` bytes each later on: fails now when the file cannot hold them,
    // so that no count read from a file reserves memory it does not back.
    void NeedItems(uint32_t count, uint32_t itemBytes) const {
        if (static_cast<uint64_t>(count) * itemBytes > Remaining())
            throw wkMapFileError(CutShortText());
    }

    const char* Take(uint32_t bytes) {
        Need(bytes);
        const char* at = data + offset;
        offset += bytes;
        return at;
    }

    uint32_t Remaining() const { return size - offset; }
    uint32_t Offset() const { return offset; }

private:
    void Need(uint64_t bytes) const {
        if (bytes > Remaining())
            throw wkMapFileError(CutShortText());
    }
    std::string CutShortText() const { return "cut short at byte " + std::to_string(offset); }

    const char* data;
    uint32_t size;
    uint32_t offset = 0;
};
