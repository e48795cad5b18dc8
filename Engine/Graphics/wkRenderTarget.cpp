/*
 * Wraps an OpenGL framebuffer and its attachments. Resize builds them anew, Bind directs drawing
 * into them, and Free, which the destructor also calls, deletes them. While the target holds GL
 * objects, these calls need their context to be current.
 */
#include "wkRenderTarget.h"

#include "Engine/Graphics/wkGlTexture.h"

bool wkRenderTarget::Resize(uint32_t w, uint32_t h, bool depthStencil) {
    Free();
    width = w;
    height = h;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(w), static_cast<GLsizei>(h), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    wkClampTexture2D(GL_LINEAR, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    if (depthStencil) {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, static_cast<GLsizei>(w),
                              static_cast<GLsizei>(h));
        // A renderbuffer cannot be sampled, so only the colour can be read as a texture later.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Resize leaves the default framebuffer bound, whatever was bound before, so Bind must come
    // before drawing here.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

void wkRenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
}

void wkRenderTarget::Free() {
    if (depth)
        glDeleteRenderbuffers(1, &depth);
    if (colour)
        glDeleteTextures(1, &colour);
    if (framebuffer)
        glDeleteFramebuffers(1, &framebuffer);
    // Zeroed names make a second Free do nothing.
    depth = colour = framebuffer = 0;
}
