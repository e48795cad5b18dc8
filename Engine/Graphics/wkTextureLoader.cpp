#include "wkTextureLoader.h"

#include "Engine/Files/wkPathResolver.h"
#include "Stockpile/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <memory>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 3> kImageExtensions = {".png", ".dds", ".jpg"};

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The image as tightly packed RGBA rows.
Surface LoadRgba(const wkPathResolver& data, const std::string& name) {
    const auto file = data.FindAsset(name, kImageExtensions);
    if (!file) {
        SC_LOG(app, Error) << "wkTextureLoader: no texture '" << name << "' in Data.";
        return nullptr;
    }
    Surface loaded(IMG_Load(file->string().c_str()));
    Surface rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0) : nullptr);
    if (!rgba) {
        SC_LOG(app, Error) << "wkTextureLoader: cannot read the texture '" << name << "': " << IMG_GetError();
    }
    return rgba;
}

} // namespace

GLuint wkTextureLoader::LoadArray(const wkPathResolver& data, const std::vector<std::string>& names) {
    std::vector<Surface> layers;
    for (const auto& name : names) {
        auto surface = LoadRgba(data, name);
        if (!surface)
            return 0;
        if (!layers.empty() && (surface->w != layers[0]->w || surface->h != layers[0]->h)) {
            SC_LOG(app, Error) << "wkTextureLoader: the texture '" << name << "' differs in size from '"
                               << names.front() << "'.";
            return 0;
        }
        layers.push_back(std::move(surface));
    }
    if (layers.empty())
        return 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
    const GLsizei w = layers[0]->w, h = layers[0]->h;
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, w, h, static_cast<GLsizei>(layers.size()), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (size_t i = 0; i < layers.size(); ++i) {
        SDL_Surface* s = layers[i].get();
        glPixelStorei(GL_UNPACK_ROW_LENGTH, s->pitch / 4);
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(i), w, h, 1, GL_RGBA,
                        GL_UNSIGNED_BYTE, s->pixels);
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}
