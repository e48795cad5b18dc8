// Draws the particles of a frame as round point sprites into what the device is drawing, blended
// over it, with depth tested but not written.
#pragma once

#include "Engine/Graphics/wkGlShader.h"

#include "wkEffect.h"

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <memory>
#include <vector>

class wkParticleRenderer {
public:
    // Null, with one log record, when the shaders do not load; needs the device's context.
    static std::unique_ptr<wkParticleRenderer> Create(const wkPathResolver& data);
    ~wkParticleRenderer();
    wkParticleRenderer(const wkParticleRenderer&) = delete;
    wkParticleRenderer& operator=(const wkParticleRenderer&) = delete;

    void Draw(const std::vector<wkParticleSprite>& sprites, const glm::mat4& view,
              const glm::mat4& projection, float viewportHeight);

private:
    explicit wkParticleRenderer(std::unique_ptr<wkGlShader> shader);

    std::unique_ptr<wkGlShader> shader;
    GLuint vao = 0;
    GLuint vbo = 0;
};
