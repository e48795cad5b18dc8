/*
 * Rings by writing one bell byte to /dev/tty, which reaches the controlling terminal even when
 * standard output is redirected.
 */
#include "Beep.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace Platform {

namespace {

std::atomic<uint32_t> beeps{0};

} // namespace

bool Beep() {
    ++beeps;
    const int terminal = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (terminal < 0)
        return false;
    const char bell = '\a';
    // Only an interrupted write is retried; a terminal that cannot take the byte at once ends the
    // loop with false.
    ssize_t written = -1;
    do
        written = ::write(terminal, &bell, 1);
    while (written < 0 && errno == EINTR);
    ::close(terminal);
    return written == 1;
}

uint32_t GetBeepCount() {
    return beeps.load();
}

} // namespace Platform
