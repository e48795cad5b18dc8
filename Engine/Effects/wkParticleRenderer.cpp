/*
 * Packs the sprites into a vertex buffer and draws them as blended GL points in one call. The
 * vertex array made in the constructor records the layout of Vertex, and Draw refills the buffer
 * on each call. A current GL context is needed from creation to destruction.
 */
#include "wkParticleRenderer.h"

namespace {

// The layout the attribute pointers describe: position at offset 0, size at 12, colour at 16, 20
// bytes in total. A change here must be matched in the constructor.
struct Vertex {
    float x, y, z;
    float size;
    uint8_t rgba[4];
};

Vertex ToVertex(const wkParticleSprite& sprite) {
    const uint32_t c = sprite.colour;
    // ARGB is reordered to the RGBA bytes GL reads: 0x90C0D0E0 becomes C0, D0, E0, 90.
    return {sprite.position.x,
            sprite.position.y,
            sprite.position.z,
            sprite.size,
            {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)}};
}

} // namespace

std::unique_ptr<wkParticleRenderer> wkParticleRenderer::Create(const wkPathResolver& data) {
    auto shader = wkGlShader::Load(data, "particle.vert", "particle.frag");
    if (!shader)
        return nullptr;
    // make_unique cannot reach the private constructor.
    return std::unique_ptr<wkParticleRenderer>(new wkParticleRenderer(std::move(shader)));
}

wkParticleRenderer::wkParticleRenderer(std::unique_ptr<wkGlShader> program) : shader(std::move(program)) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, size)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes, so 255 arrives in the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, rgba)));
    glBindVertexArray(0);
}

wkParticleRenderer::~wkParticleRenderer() {
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}

void wkParticleRenderer::Draw(const std::vector<wkParticleSprite>& sprites, const glm::mat4& view,
                              const glm::mat4& projection, float viewportHeight) {
    if (sprites.empty())
        return;
    std::vector<Vertex> vertices;
    vertices.reserve(sprites.size());
    for (const wkParticleSprite& sprite : sprites)
        vertices.push_back(ToVertex(sprite));
    glBindVertexArray(vao);
    // The vertex array does not hold the GL_ARRAY_BUFFER binding, so glBufferData needs the buffer
    // bound again.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    shader->Use();
    shader->Set("uViewProjection", projection * view);
    // Pixels covered by one world unit at depth 1 under a perspective projection: a height of 1080
    // and a 90 degree field of view, where the matrix entry is 1, give 540.
    shader->Set("uPixelsPerUnit", viewportHeight * projection[1][1] * 0.5f);
    glEnable(GL_PROGRAM_POINT_SIZE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(vertices.size()));
    // Depth writes must come back on, or later drawing and depth clears would leave the depth
    // buffer unchanged.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_PROGRAM_POINT_SIZE);
    glBindVertexArray(0);
}
