#include "InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Platform {
namespace {
constexpr mode_t kLockFileMode = 0600;
// A note is a line or two; nothing longer is read from the file.
constexpr size_t kNoteLimit = 256;

std::string ReadNote(int descriptor) {
    char buffer[kNoteLimit];
    ssize_t count;
    do
        count = pread(descriptor, buffer, sizeof buffer, 0);
    while (count < 0 && errno == EINTR);
    return count > 0 ? std::string(buffer, static_cast<size_t>(count)) : std::string();
}
} // namespace

InstanceLock::InstanceLock(const std::filesystem::path& folder, std::string_view name) {
    const auto path = folder / std::string(name);
    descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kLockFileMode);
    if (descriptor < 0) {
        error = "cannot open " + path.string() + ": " + std::strerror(errno);
        return;
    }
    // The lock belongs to this open file, so a second InstanceLock in the same process is refused too.
    int result;
    do
        result = flock(descriptor, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0) {
        outcome = Outcome::Owned;
        // A note of the last holder is no longer true.
        LeaveNote("");
        return;
    }
    if (errno == EWOULDBLOCK) {
        outcome = Outcome::HeldElsewhere;
        note = ReadNote(descriptor);
    } else
        error = "cannot lock " + path.string() + ": " + std::strerror(errno);
    close(descriptor);
    descriptor = -1;
}

bool InstanceLock::LeaveNote(const std::string& text) {
    if (outcome != Outcome::Owned || text.size() > kNoteLimit || ftruncate(descriptor, 0) != 0)
        return false;
    if (text.empty())
        return true;
    ssize_t written;
    do
        written = pwrite(descriptor, text.data(), text.size(), 0);
    while (written < 0 && errno == EINTR);
    return written == static_cast<ssize_t>(text.size());
}

InstanceLock::~InstanceLock() {
    // The file stays: removing it would let a third instance lock a new file while a second still
    // holds the old one.
    if (descriptor >= 0)
        close(descriptor);
}

} // namespace Platform
