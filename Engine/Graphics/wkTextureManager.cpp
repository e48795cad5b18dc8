/*
 * Caches textures by a normalised name. GetTexture reads the pixels into main memory without
 * touching OpenGL, and wkTexture::Bind uploads them when the texture is first needed for drawing.
 */
#include "wkTextureManager.h"

#include "Engine/Files/wkCodePage.h"
#include "Engine/Graphics/wkGlTexture.h"
#include "wkTextureLoader.h"

#include <algorithm>

GLuint wkTexture::Bind() {
    // The name 0 stands for not yet uploaded; later calls only bind.
    if (!texture) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        wkClampTexture2D(GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR);
        rgba = {};
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    return texture;
}

void wkTexture::ReleaseGpu() {
    if (texture)
        glDeleteTextures(1, &texture);
    texture = 0;
}

namespace {

// An asset is found by its folder and stem, in any case and with either slash.
std::string StemKey(const std::string& name) {
    std::string key = wkCodePage::Fold1252(name);
    std::replace(key.begin(), key.end(), '\\', '/');
    const size_t dot = key.rfind('.');
    const size_t slash = key.rfind('/');
    // A dot counts as an extension only after the last slash: "ui/icon.png" becomes "ui/icon",
    // while "ui.old/icon" stays whole.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        key.erase(dot);
    return key;
}

} // namespace

wkITexture* wkTextureManager::GetTexture(const std::string& name) {
    const std::string key = StemKey(name);
    auto found = textures.find(key);
    if (found == textures.end()) {
        uint32_t width = 0, height = 0;
        std::vector<uint8_t> rgba;
        std::unique_ptr<wkTexture> texture;
        // The loader gets the name as asked for, not the key. Names that differ only in extension
        // share the entry of whichever came first.
        if (wkTextureLoader::LoadPixels(data, name, width, height, rgba))
            texture = std::make_unique<wkTexture>(width, height, std::move(rgba));
        // A failed load is stored as null, so the file is not tried again.
        found = textures.emplace(key, std::move(texture)).first;
    }
    return found->second.get();
}

void wkTextureManager::ReleaseGpu() {
    for (auto& [name, texture] : textures)
        if (texture)
            texture->ReleaseGpu();
}
