// A message box for the player: a modal window with one button, shown until the player closes it.
#pragma once

#include <string>

namespace Platform {

// Waits until the player closes the box. False when no box could be shown (no display); the text then
// goes to standard error.
bool ShowMessageBox(const std::string& title, const std::string& text);

} // namespace Platform
