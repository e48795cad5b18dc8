// Reads a saved game or a replay from its start; a read past the end throws wkFileException_EOF.
#pragma once

#include "Engine/Api/wkIReadFileStream.h"

#include "wkStreamState.h"

#include <cstdio>
#include <memory>

class wkStreamFolders;

class wkReadFileStream final : public wkStreamState<wkIReadFileStream> {
public:
    // The folders must outlive the stream.
    explicit wkReadFileStream(const wkStreamFolders& folders) : folders(folders) {}

    bool Open(const std::string& path) override;
    bool Close() override;
    void Release() override { delete this; }

    void Transfer(void* address, uint32_t bytes) override;
    bool IsReading() const override { return true; }
    bool IsWriting() const override { return false; }

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    ~wkReadFileStream() override = default;

    const wkStreamFolders& folders;
    std::unique_ptr<std::FILE, FileCloser> file;
};
