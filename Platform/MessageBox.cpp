/*
 * Asks SDL for an error box without a parent window; if SDL refuses, its reason is printed along
 * with the text.
 */
#include "MessageBox.h"

#include <SDL.h>

#include <cstdio>

namespace Platform {

bool ShowMessageBox(const std::string& title, const std::string& text) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0)
        return true;
    std::fprintf(stderr, "%s: %s (no message box: %s)\n", title.c_str(), text.c_str(), SDL_GetError());
    return false;
}

} // namespace Platform
