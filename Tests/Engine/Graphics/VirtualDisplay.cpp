#include "VirtualDisplay.h"

#include <csignal>
#include <cstdlib>
#include <mutex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace Tests {

namespace {

pid_t server = 0;
constexpr int kStartAttempts = 3;

void StopServer() {
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
}

// Starts Xvfb, which writes the display number it chose to a pipe once it accepts clients.
bool StartXvfb(std::string& error) {
    int fds[2];
    if (pipe(fds) != 0) {
        error = "no pipe for Xvfb";
        return false;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (child < 0) {
        close(fds[0]);
        error = "cannot start Xvfb";
        return false;
    }
    server = child;
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) {
        waitpid(child, nullptr, 0);
        server = 0;
        error = "Xvfb did not start; is the package xvfb installed?";
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

} // namespace

bool EnsureDisplay(std::string& error) {
    static std::once_flag once;
    static bool ready = false;
    static std::string why;
    std::call_once(once, [] {
        // Mesa's software renderer: the same picture on every machine.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("GALLIUM_DRIVER", "llvmpipe", 0);
        const char* display = std::getenv("DISPLAY");
        ready = display && *display;
        // Many test programs start their servers at once, and a server now and then fails to compile
        // its keymap then and ends; another try finds the machine quieter.
        for (int attempt = 0; !ready && attempt < kStartAttempts; ++attempt)
            ready = StartXvfb(why);
        if (ready && server > 0)
            std::atexit(StopServer);
    });
    error = why;
    return ready;
}

} // namespace Tests
