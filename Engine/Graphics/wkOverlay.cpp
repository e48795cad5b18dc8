/*
 * Queues coloured vertices and pictures during the frame and draws them all in Flush. The Add
 * methods append to the vertex lists or to the pictures, and screen items take the transform in
 * force when they are queued. Flush draws the world lists first, then screen quads interleaved
 * with pictures, then screen lines on top. One vertex buffer serves the lists in turn, so each
 * list is drawn before the next refills it. Start must have succeeded before anything can be
 * drawn.
 */
#include "wkOverlay.h"

#include "Engine/Graphics/wkGlTexture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

// The device frees the buffers through ReleaseGpu while it holds the context.
wkOverlay::~wkOverlay() = default;

// The handles go back to zero, so a second call deletes nothing. The array and the buffer are made
// together in Start, so testing one covers both.
void wkOverlay::ReleaseGpu() {
    shader.reset();
    imageShader.reset();
    if (!imageTextures.empty())
        glDeleteTextures(static_cast<GLsizei>(imageTextures.size()), imageTextures.data());
    imageTextures.clear();
    if (vao) {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
    }
    vao = vbo = 0;
}

bool wkOverlay::Start(std::unique_ptr<wkGlShader> program, std::unique_ptr<wkGlShader> imageProgram) {
    shader = std::move(program);
    imageShader = std::move(imageProgram);
    if (!shader || !imageShader)
        return false;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    // The attribute pointers below record the buffer bound at that moment, so this binding has to
    // come before them.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, colour)));
    return true;
}

// The colour is packed with alpha in the top byte, then red, green and blue, and each cast keeps
// the low eight bits. 0x80FF4000 becomes the bytes 255, 64, 0, 128.
void wkOverlay::Push(List list, float x, float y, float z, wkColour c) {
    lists[list].push_back({{x, y, z},
                           {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                            static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 24)}});
}

void wkOverlay::PushScreen(List list, float x, float y, wkColour colour) {
    if (screenTransform) {
        // Points are moved as they are queued, so a later change of the transform leaves them
        // where they are. There is no division by w, so the transform has to be affine.
        const glm::vec4 p = *screenTransform * glm::vec4(x, y, 0.0f, 1.0f);
        x = p.x;
        y = p.y;
    }
    Push(list, x, y, 0, colour);
}

void wkOverlay::SetScreenTransform(const wkMatrix& transform) {
    // The rows of a matrix for row vectors are the columns of the same one for column vectors.
    screenTransform = glm::make_mat4(transform.m.data());
}

void wkOverlay::AddLine(const wkPoint3& from, const wkPoint3& to, wkColour colour) {
    Push(WorldLines, from.x, from.y, from.z, colour);
    Push(WorldLines, to.x, to.y, to.z, colour);
}

void wkOverlay::AddBox(const wkBox& box, wkColour colour) {
    // Bit 0 of the number picks the x side, bit 1 the y side and bit 2 the z side: corner 5 is max
    // x, min y, max z. Starting an edge only where the bit is clear gives each of the 12 edges
    // once.
    const auto corner = [&](int i) {
        return wkPoint3{i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y,
                        i & 4 ? box.max.z : box.min.z};
    };
    // Two corners share an edge when their numbers differ in one bit.
    for (int i = 0; i < 8; ++i)
        for (const int bit : {1, 2, 4})
            if (!(i & bit))
                AddLine(corner(i), corner(i | bit), colour);
}

void wkOverlay::AddQuad(const wkPoint3& a, const wkPoint3& b, const wkPoint3& c, const wkPoint3& d,
                        wkColour colour) {
    // Two triangles that share the diagonal from a to c, so the corners must be given in order
    // around the quad.
    for (const wkPoint3* p : {&a, &b, &c, &a, &c, &d})
        Push(WorldTriangles, p->x, p->y, p->z, colour);
}

void wkOverlay::AddScreenQuad(float x, float y, float width, float height, wkColour colour) {
    const float x1 = x + width, y1 = y + height;
    for (const auto& [px, py] : {std::pair{x, y}, {x1, y}, {x1, y1}, {x, y}, {x1, y1}, {x, y1}})
        PushScreen(ScreenTriangles, px, py, colour);
}

void wkOverlay::AddScreenLine(float x0, float y0, float x1, float y1, wkColour colour) {
    PushScreen(ScreenLines, x0, y0, colour);
    PushScreen(ScreenLines, x1, y1, colour);
}

void wkOverlay::AddImage(float x, float y, uint32_t width, uint32_t height, std::vector<uint8_t> rgba) {
    // The length of the quad list marks the picture's place in the drawing order: after two quads
    // it is 12, six vertices each.
    images.push_back({x, y, width, height, std::move(rgba), lists[ScreenTriangles].size()});
    images.back().place = screenTransform.value_or(glm::mat4(1.0f));
}

void wkOverlay::AddSprite(wkITexture& texture, float x, float y, float width, float height, wkColour tint) {
    // The device's texture manager makes every texture that the game holds.
    Image sprite{x, y, 0, 0, {}, lists[ScreenTriangles].size()};
    // Only the pointer is kept, so the texture has to live until Flush has drawn the sprite.
    sprite.texture = static_cast<wkTexture*>(&texture);
    sprite.tint = glm::vec4(((tint >> 16) & 0xFF) / 255.0f, ((tint >> 8) & 0xFF) / 255.0f,
                            (tint & 0xFF) / 255.0f, ((tint >> 24) & 0xFF) / 255.0f);
    // The size is cut to whole pixels, 31.9 to 31, and a negative one becomes 0, since converting
    // a negative float to an unsigned integer is undefined.
    sprite.width = static_cast<uint32_t>(std::max(width, 0.0f));
    sprite.height = static_cast<uint32_t>(std::max(height, 0.0f));
    sprite.place = screenTransform.value_or(glm::mat4(1.0f));
    images.push_back(std::move(sprite));
}

void wkOverlay::UploadImages() {
    // The last frame's draws have finished with these textures by now: the frame was shown.
    glActiveTexture(GL_TEXTURE0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    size_t next = 0;
    for (const Image& image : images) {
        if (image.texture)
            continue;
        // The pool grows only when a frame has more pictures than it holds textures: with three
        // textures and five pictures, two more are made. Sprites bring their own texture and take
        // none from it.
        if (next == imageTextures.size()) {
            GLuint texture = 0;
            glGenTextures(1, &texture);
            glBindTexture(GL_TEXTURE_2D, texture);
            wkClampTexture2D(GL_NEAREST, GL_NEAREST);
            imageTextures.push_back(texture);
        }
        glBindTexture(GL_TEXTURE_2D, imageTextures[next++]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(image.width),
                     static_cast<GLsizei>(image.height), 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    }
}

void wkOverlay::DrawImage(const Image& image, GLuint texture, const glm::mat4& transform) {
    imageShader->Use();
    // The product applies the picture's own screen transform first, then the projection from
    // pixels.
    imageShader->Set("uTransform", transform * image.place);
    imageShader->Set("uImage", 0);
    imageShader->Set("uTint", image.tint);
    glActiveTexture(GL_TEXTURE0);
    if (image.texture)
        image.texture->Bind();
    else
        glBindTexture(GL_TEXTURE_2D, texture);
    imageShader->Set("uRect", glm::vec4(image.x, image.y, image.width, image.height));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void wkOverlay::DrawRange(GLenum mode, size_t first, size_t end) {
    if (end > first)
        glDrawArrays(mode, static_cast<GLint>(first), static_cast<GLsizei>(end - first));
}

void wkOverlay::DrawScreenLayers(const glm::mat4& transform) {
    // All the frame's screen quads go into the buffer at once and are then drawn in ranges between
    // the pictures, so nothing may refill the buffer until the last range is drawn.
    std::vector<Vertex>& quads = lists[ScreenTriangles];
    if (!quads.empty())
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(Vertex)), quads.data(),
                     GL_STREAM_DRAW);
    UploadImages();
    size_t drawn = 0, uploaded = 0;
    for (const Image& image : images) {
        // Draws the quads queued ahead of this picture that are still waiting. With one quad, two
        // pictures and another quad, vertices 0 to 6 come first, then both pictures, since the
        // second finds nothing new, and 6 to 12 after the loop.
        if (image.quadVerticesBefore > drawn) {
            shader->Use();
            shader->Set("uTransform", transform);
            DrawRange(GL_TRIANGLES, drawn, image.quadVerticesBefore);
            drawn = image.quadVerticesBefore;
        }
        // The counter advances for pictures without a texture of their own, in the same order as
        // in UploadImages, so each one meets its own texels.
        DrawImage(image, image.texture ? 0 : imageTextures[uploaded++], transform);
    }
    // DrawImage leaves the other program in use, so this one is chosen again before its uniform is
    // set.
    shader->Use();
    shader->Set("uTransform", transform);
    DrawRange(GL_TRIANGLES, drawn, quads.size());
    quads.clear();
    images.clear();
}

void wkOverlay::DrawList(List list, GLenum mode, const glm::mat4& transform) {
    std::vector<Vertex>& vertices = lists[list];
    if (vertices.empty())
        return;
    shader->Set("uTransform", transform);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
    vertices.clear();
}

void wkOverlay::Flush(const glm::mat4& viewProjection, uint32_t width, uint32_t height) {
    if (!shader)
        return;
    shader->Use();
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // World items are tested against the scene's depth but write none, so a translucent quad does
    // not hide the lines drawn after it.
    glDepthMask(GL_FALSE);
    DrawList(WorldTriangles, GL_TRIANGLES, viewProjection);
    DrawList(WorldLines, GL_LINES, viewProjection);
    glDisable(GL_DEPTH_TEST);
    // Bottom is the height and top is 0, which puts the origin at the top left with y running
    // down.
    const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f);
    DrawScreenLayers(pixels);
    // Draws lines after the quads and pictures, because DrawList replaces the buffer that their
    // ranges read.
    shader->Use();
    DrawList(ScreenLines, GL_LINES, pixels);
    // Depth writes must come back on, since the mask also stops glClear from clearing the depth
    // buffer.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // A transform lasts until the end of the frame at most; the next one starts with plain pixels.
    screenTransform.reset();
}
