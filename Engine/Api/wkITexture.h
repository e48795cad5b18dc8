// Textures by name, for the game's markers and screen pictures ("BuildingMark.png",
// "unit_compass.dds"). A name is found by its stem under Data/, so "cursor.dds" may be a PNG.
#pragma once

#include <cstdint>
#include <string>

class wkITexture {
public:
    // Texels.
    virtual uint32_t GetWidth() const = 0;
    virtual uint32_t GetHeight() const = 0;

protected:
    virtual ~wkITexture() = default;
};

class wkITextureManager {
public:
    // The texture of that name, read on the first call and kept by the device; null for one that is
    // missing or damaged, with one log record that names it.
    virtual wkITexture* GetTexture(const std::string& name) = 0;

protected:
    virtual ~wkITextureManager() = default;
};
