// For the life of the object the process has no display to open, so that a message box of the program
// writes its text to standard error instead of waiting for a click. The display comes back after.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace Tests {

class NoDisplay {
public:
    NoDisplay() : display(Take("DISPLAY")), wayland(Take("WAYLAND_DISPLAY")) {}
    ~NoDisplay() {
        Give("DISPLAY", display);
        Give("WAYLAND_DISPLAY", wayland);
    }
    NoDisplay(const NoDisplay&) = delete;
    NoDisplay& operator=(const NoDisplay&) = delete;

private:
    static std::optional<std::string> Take(const char* name) {
        const char* value = std::getenv(name);
        std::optional<std::string> kept = value ? std::optional<std::string>(value) : std::nullopt;
        unsetenv(name);
        return kept;
    }
    static void Give(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
    }

    std::optional<std::string> display, wayland;
};

} // namespace Tests
