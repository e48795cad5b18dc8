/*
 * Writes a file either straight to its target or to a temporary one beside it that is renamed over
 * the target at the end. Open picks the way by mode, Transfer adds bytes, and Close or Release
 * finishes or discards. The path in written is what Discard deletes, so it is cleared once the
 * file is to be kept.
 */
#include "wkWriteFileStream.h"

#include "wkStreamFolders.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Makes a rename durable: the folder's entry reaches the disk, not only the file's bytes.
void SyncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

} // namespace

bool wkWriteFileStream::Open(const std::string& path, Mode openMode) {
    EndOpenFile();
    const auto placed = folders.ForWriting(path);
    if (!placed)
        return false;
    target = *placed;
    std::error_code error;
    // The error is not looked at here: if the folder is still missing, creating the file below
    // fails and Open returns false.
    fs::create_directories(target.parent_path(), error);
    mode = openMode;
    if (mode == Replace)
        return OpenTemporary();
    written = target;
    file.reset(std::fopen(written.c_str(), "wb"));
    return file != nullptr;
}

// The temporary file lies in the target's own folder because a rename cannot cross file systems.
// mkstemp replaces the six X's in place, so name then holds the real path.
bool wkWriteFileStream::OpenTemporary() {
    // Hidden, and with a name that no listing of saved games matches.
    std::string name = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int descriptor = ::mkstemp(name.data());
    if (descriptor < 0)
        return false;
    written = name;
    file.reset(::fdopen(descriptor, "wb"));
    if (!file) {
        ::close(descriptor);
        // No stream owns the descriptor yet, so it is closed by hand; Discard then removes the
        // file.
        Discard();
        return false;
    }
    return true;
}

void wkWriteFileStream::Transfer(void* address, uint32_t bytes) {
    if (!file)
        throw wkFileException_WriteFailed();
    if (bytes > 0 && std::fwrite(address, 1, bytes, file.get()) != bytes)
        throw wkFileException_WriteFailed();
}

bool wkWriteFileStream::Close(bool keep) {
    if (!file)
        return false;
    if (!keep) {
        // In Direct mode this deletes the target itself.
        Discard();
        return false;
    }
    return mode == Replace ? FinishReplace() : FinishDirect();
}

bool wkWriteFileStream::FinishReplace() {
    // The order matters: fflush hands the buffered bytes to the system, fsync puts them on disk,
    // and only then may the rename replace the old file. Otherwise a crash could leave the target
    // incomplete.
    const bool flushed = std::fflush(file.get()) == 0 && ::fsync(::fileno(file.get())) == 0;
    const bool closed = std::fclose(file.release()) == 0;
    std::error_code error;
    if (flushed && closed)
        fs::rename(written, target, error);
    if (!flushed || !closed || error) {
        Discard();
        return false;
    }
    written.clear();
    // The new file is in place either way; the folder's sync only makes the rename survive a crash.
    SyncFolder(target.parent_path());
    return true;
}

bool wkWriteFileStream::FinishDirect() {
    written.clear();
    return std::fclose(file.release()) == 0;
}

void wkWriteFileStream::Discard() {
    file.reset();
    std::error_code error;
    if (!written.empty())
        fs::remove(written, error);
    written.clear();
}

void wkWriteFileStream::EndOpenFile() {
    if (!file)
        return;
    if (mode == Direct)
        FinishDirect();
    else
        Discard();
}

void wkWriteFileStream::Release() {
    EndOpenFile();
    delete this;
}
