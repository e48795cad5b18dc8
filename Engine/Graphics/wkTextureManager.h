// The window device's textures by name (wkITextureManager). The pixels are read when a texture is
// first asked for and reach the GPU when it is first drawn, by whoever then holds the context.
#pragma once

#include "Engine/Api/wkITexture.h"

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <vector>

class wkPathResolver;

class wkTexture final : public wkITexture {
public:
    wkTexture(uint32_t width, uint32_t height, std::vector<uint8_t> rgba)
        : width(width), height(height), rgba(std::move(rgba)) {}
    ~wkTexture() override = default;

    uint32_t GetWidth() const override { return width; }
    uint32_t GetHeight() const override { return height; }
    // The GPU texture, made on the first call; the caller holds the context.
    GLuint Bind();
    void ReleaseGpu();

private:
    uint32_t width, height;
    std::vector<uint8_t> rgba; // rows from the top, until it reaches the GPU
    GLuint texture = 0;
};

class wkTextureManager final : public wkITextureManager {
public:
    explicit wkTextureManager(const wkPathResolver& data) : data(data) {}
    ~wkTextureManager() override = default;

    wkITexture* GetTexture(const std::string& name) override;
    // Frees the GPU copies; the caller holds the context.
    void ReleaseGpu();

private:
    const wkPathResolver& data;
    // Folded folder and stem -> the texture, or null for one that cannot be read, so that it is reported
    // once.
    std::map<std::string, std::unique_ptr<wkTexture>> textures;
};
