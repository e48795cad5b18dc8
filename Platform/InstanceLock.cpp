#include "InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Platform {
namespace {
constexpr mode_t kLockFileMode = 0600;
}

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
        return;
    }
    if (errno == EWOULDBLOCK)
        outcome = Outcome::HeldElsewhere;
    else
        error = "cannot lock " + path.string() + ": " + std::strerror(errno);
    close(descriptor);
    descriptor = -1;
}

InstanceLock::~InstanceLock() {
    // The file stays: removing it would let a third instance lock a new file while a second still
    // holds the old one.
    if (descriptor >= 0)
        close(descriptor);
}

} // namespace Platform
