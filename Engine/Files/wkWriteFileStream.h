// Writes a saved game (Replace: a temporary file that takes the target's place on a good close) or the
// replay recording (Direct: the target itself, kept as written when the stream is only released).
#pragma once

#include "Engine/Api/wkIWriteFileStream.h"

#include "wkStreamState.h"

#include <cstdio>
#include <filesystem>
#include <memory>

class wkStreamFolders;

class wkWriteFileStream final : public wkStreamState<wkIWriteFileStream> {
public:
    // The folders must outlive the stream.
    explicit wkWriteFileStream(const wkStreamFolders& folders) : folders(folders) {}

    bool Open(const std::string& path, Mode mode) override;
    bool Close(bool keep) override;
    // An open file ends as Close would end it with keep set for Direct, cleared for Replace.
    void Release() override;

    void Transfer(void* address, uint32_t bytes) override;
    bool IsReading() const override { return false; }
    bool IsWriting() const override { return true; }

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    ~wkWriteFileStream() override = default;

    void EndOpenFile();
    bool OpenTemporary();
    bool FinishReplace();
    bool FinishDirect();
    void Discard();

    const wkStreamFolders& folders;
    std::unique_ptr<std::FILE, FileCloser> file;
    Mode mode = Replace;
    std::filesystem::path target;
    std::filesystem::path written; // the temporary file in Replace mode, the target in Direct mode
};
