// The sun's depth picture over the part of the map in view, which the lit passes sample for soft
// shadows.
#pragma once

#include <epoxy/gl.h>
#include <glm/glm.hpp>

class wkShadowMap {
public:
    static constexpr GLsizei kSize = 2048; // texels a side

    wkShadowMap() = default;
    ~wkShadowMap() { ReleaseGpu(); }
    wkShadowMap(const wkShadowMap&) = delete;
    wkShadowMap& operator=(const wkShadowMap&) = delete;

    // Aims the sun at a ground disc of `radius` world units around `centre`, and binds the picture for
    // drawing depth; the caller holds the context.
    void Begin(const glm::vec3& towardSun, const glm::vec3& centre, float radius);
    const glm::mat4& GetMatrix() const { return matrix; }
    GLuint GetTexture() const { return texture; }
    void ReleaseGpu();

private:
    void Make();

    GLuint framebuffer = 0;
    GLuint texture = 0;
    glm::mat4 matrix{1.0f};
};
