// The sampling of the engine's 2D textures: their filters, and edges clamped so that a texel at the
// border never blends with the opposite side.
#pragma once

#include <epoxy/gl.h>

// Sets the filters of the bound GL_TEXTURE_2D and clamps it at both edges.
inline void wkClampTexture2D(GLint minFilter, GLint magFilter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
