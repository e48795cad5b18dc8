// An off-screen picture: a colour texture, and depth with stencil when asked for.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>

class wkRenderTarget {
public:
    wkRenderTarget() = default;
    ~wkRenderTarget() { Free(); }
    wkRenderTarget(const wkRenderTarget&) = delete;
    wkRenderTarget& operator=(const wkRenderTarget&) = delete;

    // Makes or remakes the target at that size; false when the driver refuses it.
    bool Resize(uint32_t width, uint32_t height, bool depthStencil);
    void Bind() const;
    GLuint GetFramebuffer() const { return framebuffer; }
    GLuint GetTexture() const { return colour; }
    uint32_t GetWidth() const { return width; }
    uint32_t GetHeight() const { return height; }
    void Free();

private:
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;
    uint32_t width = 0, height = 0;
};
