// Textures from image files (PNG and whatever SDL_image reads), found by their stem under Data/.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <vector>

class wkPathResolver;

namespace wkTextureLoader {

// A mipmapped, wrapping 2D array with one layer per name, all of the first one's size; 0 when one
// is missing or damaged or of another size, with one log record that names it.
GLuint LoadArray(const wkPathResolver& data, const std::vector<std::string>& names);

} // namespace wkTextureLoader
