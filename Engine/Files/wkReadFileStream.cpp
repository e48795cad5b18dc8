/*
 * Reads one file at a time, chosen through wkStreamFolders. Open closes the previous file first,
 * even if the new one is then not found.
 */
#include "wkReadFileStream.h"

#include "wkStreamFolders.h"

#include <system_error>

bool wkReadFileStream::Open(const std::string& path) {
    Close();
    const auto found = folders.ForReading(path);
    std::error_code error;
    if (!found || !std::filesystem::is_regular_file(*found, error))
        return false;
    file.reset(std::fopen(found->c_str(), "rb"));
    return file != nullptr;
}

bool wkReadFileStream::Close() {
    // release() gives up ownership before fclose, so FileCloser cannot close the file a second
    // time.
    return file && std::fclose(file.release()) == 0;
}

void wkReadFileStream::Transfer(void* address, uint32_t bytes) {
    if (!file)
        throw wkFileException_ReadFailed();
    if (bytes == 0)
        return;
    if (std::fread(address, 1, bytes, file.get()) == bytes)
        return;
    if (std::feof(file.get()))
        throw wkFileException_EOF();
    throw wkFileException_ReadFailed();
}
