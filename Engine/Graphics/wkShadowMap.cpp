/*
 * Keeps a depth texture with its framebuffer, and the matrix from world space to the sun's clip
 * space. Begin remakes the texture if the size changed, computes the matrix and leaves the
 * framebuffer and viewport set for the caller's depth pass.
 */
#include "wkShadowMap.h"

#include "Engine/Graphics/wkGlTexture.h"

#include <glm/gtc/matrix_transform.hpp>

void wkShadowMap::Make(GLsizei texels) {
    size = texels;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    wkClampTexture2D(GL_LINEAR, GL_LINEAR);
    // Sampling compares a reference depth with the stored one, and linear filtering blends the
    // results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    // There is no colour attachment, so colour drawing and reading are switched off.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
}

void wkShadowMap::Begin(const glm::vec3& towardSun, const glm::vec3& centre, float radius, GLsizei texels) {
    if (framebuffer && size != texels)
        ReleaseGpu();
    if (!framebuffer)
        Make(texels);
    // With a unit towardSun and radius 100, the eye stands 300 from the centre and the depth range
    // runs from 1 to 600.
    const float reach = radius * 3.0f;
    const glm::mat4 view = glm::lookAtLH(centre + towardSun * reach, centre, glm::vec3(0, 1, 0));
    const glm::mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 1.0f, reach * 2.0f);
    matrix = projection * view;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size, size);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void wkShadowMap::ReleaseGpu() {
    if (texture)
        glDeleteTextures(1, &texture);
    if (framebuffer)
        glDeleteFramebuffers(1, &framebuffer);
    texture = framebuffer = 0;
    size = 0;
}
