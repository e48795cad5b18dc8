// The sun's depth picture over the part of the map in view, which the lit passes sample for soft
// shadows.
#pragma once

#include <epoxy/gl.h>
#include <glm/glm.hpp>

class wkShadowMap {
public:
    wkShadowMap() = default;
    ~wkShadowMap() { ReleaseGpu(); }
    wkShadowMap(const wkShadowMap&) = delete;
    wkShadowMap& operator=(const wkShadowMap&) = delete;

    // Aims the sun at a ground disc of `radius` world units around `centre`, and binds a picture of
    // `size` texels a side for drawing depth, made anew when the size changes; the caller holds the
    // context.
    void Begin(const glm::vec3& towardSun, const glm::vec3& centre, float radius, GLsizei size);
    GLsizei GetSize() const { return size; }
    const glm::mat4& GetMatrix() const { return matrix; }
    GLuint GetTexture() const { return texture; }
    void ReleaseGpu();

private:
    void Make(GLsizei size);

    GLuint framebuffer = 0;
    GLuint texture = 0;
    GLsizei size = 0; // texels a side
    glm::mat4 matrix{1.0f};
};
