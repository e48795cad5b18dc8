// A display for tests that open a window: the one in DISPLAY when there is one, else an Xvfb that the
// first caller starts and the process ends. Mesa's software renderer draws on it.
#pragma once

#include <string>

namespace Tests {

// True when a display is there; `error` says why not.
bool EnsureDisplay(std::string& error);

} // namespace Tests
