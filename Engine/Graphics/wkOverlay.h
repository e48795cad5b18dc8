// The device's overlay (wkIOverlay): queued primitives in four lists, world and screen, lines and
// triangles, each sent in one buffer and drawn with one call when the frame ends.
#pragma once

#include "Engine/Api/wkIOverlay.h"
#include "wkGlShader.h"
#include "wkTextureManager.h"

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <vector>

class wkOverlay final : public wkIOverlay {
public:
    struct Vertex {
        float position[3];
        uint8_t colour[4]; // RGBA
    };

    wkOverlay() = default;
    ~wkOverlay() override;
    wkOverlay(const wkOverlay&) = delete;
    wkOverlay& operator=(const wkOverlay&) = delete;

    // The shaders of lines and quads and of pictures; the caller holds the context. False when one is
    // missing.
    bool Start(std::unique_ptr<wkGlShader> shader, std::unique_ptr<wkGlShader> imageShader);
    // A picture of RGBA rows from the top, drawn at (x, y) in device pixels over the world and over the
    // screen quads queued before it; screen quads queued after it cover it.
    void AddImage(float x, float y, uint32_t width, uint32_t height, std::vector<uint8_t> rgba);

    void AddLine(const wkPoint3& from, const wkPoint3& to, wkColour colour) override;
    void AddBox(const wkBox& box, wkColour colour) override;
    void AddQuad(const wkPoint3& a, const wkPoint3& b, const wkPoint3& c, const wkPoint3& d,
                 wkColour colour) override;
    void AddScreenQuad(float x, float y, float width, float height, wkColour colour) override;
    void AddScreenLine(float x0, float y0, float x1, float y1, wkColour colour) override;
    void AddSprite(wkITexture& texture, float x, float y, float width, float height, wkColour tint) override;
    void SetScreenTransform(const wkMatrix& transform) override;
    void ClearScreenTransform() override { screenTransform.reset(); }

    // Draws what was queued into the bound picture, world items through `viewProjection`, and empties
    // the queues; the caller holds the context.
    void Flush(const glm::mat4& viewProjection, uint32_t width, uint32_t height);
    // True when lines or quads in the world wait to be drawn.
    bool HasWorldItems() const { return !lists[WorldLines].empty() || !lists[WorldTriangles].empty(); }

private:
    enum List { WorldLines, WorldTriangles, ScreenLines, ScreenTriangles, ListCount };
    void Push(List list, float x, float y, float z, wkColour colour);
    // A screen point, carried by the screen transform.
    void PushScreen(List list, float x, float y, wkColour colour);
    void DrawList(List list, GLenum mode, const glm::mat4& transform);
    // Screen quads and pictures in the order they were queued.
    void DrawScreenLayers(const glm::mat4& transform);
    void DrawRange(GLenum mode, size_t first, size_t end);

    struct Image {
        float x, y;
        uint32_t width, height;
        std::vector<uint8_t> rgba;
        size_t quadVerticesBefore;    // the screen triangles queued ahead of it
        wkTexture* texture = nullptr; // a sprite's, in place of `rgba`
        glm::vec4 tint{1.0f};         // RGBA, multiplies the texels
        glm::mat4 place{1.0f};        // the screen transform when it was queued
    };
    // Sends every picture of the frame to a texture of its own before any is drawn: refilling a
    // texture that a queued draw still reads makes the software rasteriser finish the frame so far.
    void UploadImages();
    void DrawImage(const Image& image, GLuint texture, const glm::mat4& transform);
    std::unique_ptr<wkGlShader> shader, imageShader;
    std::vector<Vertex> lists[ListCount];
    std::vector<Image> images;
    std::optional<glm::mat4> screenTransform; // for column vectors, device pixels to device pixels
    std::vector<GLuint> imageTextures;        // one a picture of the frame; kept for the next frames
    GLuint vao = 0, vbo = 0;

    friend class wkGraphicsDevice; // frees the buffers while it holds the context
    void ReleaseGpu();
};
