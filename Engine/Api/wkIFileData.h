// The whole contents of one data file, read into memory by the file system.
#pragma once

#include <cstdint>

class wkIFileData {
public:
    // The file's bytes followed by one zero byte, so text parsers can take it whole. Valid until Release.
    virtual const char* GetText() const = 0;
    // The byte count, without the closing zero.
    virtual uint32_t GetSize() const = 0;
    virtual void Release() = 0;

protected:
    virtual ~wkIFileData() = default;
};
