// Textures from image files (PNG and whatever SDL_image reads), found by their stem under Data/.
#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class wkPathResolver;

namespace wkTextureLoader {

// A mipmapped, wrapping 2D array with one layer per name, all of the first one's size; 0 when one
// is missing or damaged or of another size, with one log record that names it. A `divisor` above 1
// shrinks every layer by that factor a side (averaging its texels), down to one texel at least.
GLuint LoadArray(const wkPathResolver& data, const std::vector<std::string>& names, uint32_t divisor = 1);

// The image's RGBA rows from the top; false when it is missing or damaged, with one log record that
// names it.
bool LoadPixels(const wkPathResolver& data, const std::string& name, uint32_t& width, uint32_t& height,
                std::vector<uint8_t>& rgba);

// RGBA rows of `width` x `height` texels shrunk by `divisor` a side, each texel the mean of the block
// it stands for; `width` and `height` become the new size.
std::vector<uint8_t> Shrink(const uint8_t* rgba, size_t pitch, uint32_t& width, uint32_t& height,
                            uint32_t divisor);

} // namespace wkTextureLoader
