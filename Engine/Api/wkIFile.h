// A data file opened for reading piece by piece, for callers that read its size and then its bytes.
#pragma once

#include "Engine/Api/wkOwned.h"

#include <cstdint>
#include <string>

class wkIFile {
public:
    enum Mode : uint32_t {
        ModeRead = 1,
    };

    // What Open answers.
    enum Result : int32_t {
        Opened = 0,
        NotFound = 1,
        Refused = 2, // a rooted path, a "..", or a mode other than ModeRead
        OpenFailed = 3,
    };

    // Opens a data path (wkIFileSystem's rules) and closes a file opened before.
    virtual int32_t Open(const std::string& path, uint32_t mode) = 0;
    // Bytes in the open file; 0 when none is open.
    virtual uint32_t GetSize() const = 0;
    // Reads up to `bytes` bytes at the current position and answers how many it read.
    virtual uint32_t Read(void* buffer, uint32_t bytes) = 0;
    virtual void Close() = 0;
    virtual void Release() = 0;

protected:
    virtual ~wkIFile() = default;
};
