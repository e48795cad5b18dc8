// Opens a web page in the user's browser: the desktop's opener gets the address as its one argument,
// never through a shell, so nothing in the address can run a command. Only http and https addresses
// are opened; anything else (a file, a program, another scheme) is refused.
#pragma once

#include <string>

namespace Platform {

// True for an address that begins with "http://" or "https://", in any case.
bool IsWebAddress(const std::string& url);

// The program that opens addresses, found on the PATH.
inline constexpr const char* kWebOpener = "xdg-open";

// False for an address that is not a web address, or when the opener cannot be started. The opener
// runs on its own; the call does not wait for it.
bool OpenWebLink(const std::string& url);

} // namespace Platform
