/*
 * Reads image files through SDL_image and brings them all to one form, four bytes a texel in the
 * order R, G, B, A. LoadRgba finds and converts a file for both loading paths. LoadPixels hands
 * the rows to the caller, while LoadArray shrinks each image and uploads them as the layers of one
 * array texture. Only LoadArray touches OpenGL, so it needs a current context.
 */
#include "wkTextureLoader.h"

#include "Engine/Files/wkPathResolver.h"
#include "Stockpile/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 3> kImageExtensions = {".png", ".dds", ".jpg"};

// Lets unique_ptr free surfaces through SDL, so that the early returns below release what was
// loaded so far.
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
    // SDL names packed formats from the high bits down, so ABGR8888 lies in memory as R, G, B, A
    // on a little-endian machine. A failed load skips the conversion and shares the error path
    // below with a failed conversion.
    Surface rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0) : nullptr);
    if (!rgba) {
        SC_LOG(app, Error) << "wkTextureLoader: cannot read the texture '" << name << "': " << IMG_GetError();
    }
    return rgba;
}

} // namespace

bool wkTextureLoader::LoadPixels(const wkPathResolver& data, const std::string& name, uint32_t& width,
                                 uint32_t& height, std::vector<uint8_t>& rgba) {
    const Surface surface = LoadRgba(data, name);
    if (!surface)
        return false;
    width = static_cast<uint32_t>(surface->w);
    height = static_cast<uint32_t>(surface->h);
    rgba.resize(static_cast<size_t>(width) * height * 4);
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    // Rows are copied one by one because a surface's pitch may be larger than width * 4; the
    // output has no padding.
    for (uint32_t y = 0; y < height; ++y)
        std::copy_n(pixels + static_cast<size_t>(y) * surface->pitch, static_cast<size_t>(width) * 4,
                    rgba.begin() + static_cast<ptrdiff_t>(y) * width * 4);
    return true;
}

std::vector<uint8_t> wkTextureLoader::Shrink(const uint8_t* rgba, size_t pitch, uint32_t& width,
                                             uint32_t& height, uint32_t divisor) {
    // A side never falls below one texel: 2 wide with divisor 8 gives 1, not 0.
    const uint32_t w = std::max<uint32_t>(1, width / divisor), h = std::max<uint32_t>(1, height / divisor);
    // The block size comes from the new size, not from the divisor, so a short side is never read
    // past its end. A width of 2 with divisor 8 gives one texel with a block of 2; a width of 10
    // with divisor 4 gives 2 texels with blocks of 5.
    const uint32_t bw = std::max<uint32_t>(1, width / w), bh = std::max<uint32_t>(1, height / h);
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            for (uint32_t c = 0; c < 4; ++c) {
                uint32_t sum = 0;
                for (uint32_t by = 0; by < bh; ++by)
                    for (uint32_t bx = 0; bx < bw; ++bx)
                        sum += rgba[(y * bh + by) * pitch + (x * bw + bx) * 4 + c];
                // The integer division rounds the mean down: 10, 10, 10 and 13 sum to 43 and give
                // 10.
                out[(static_cast<size_t>(y) * w + x) * 4 + c] = static_cast<uint8_t>(sum / (bw * bh));
            }
    width = w;
    height = h;
    return out;
}

GLuint wkTextureLoader::LoadArray(const wkPathResolver& data, const std::vector<std::string>& names,
                                  uint32_t divisor) {
    std::vector<Surface> layers;
    for (const auto& name : names) {
        auto surface = LoadRgba(data, name);
        if (!surface)
            return 0;
        // The layers of an array texture share one size, so each image is checked against the
        // first before anything reaches the GPU.
        if (!layers.empty() && (surface->w != layers[0]->w || surface->h != layers[0]->h)) {
            SC_LOG(app, Error) << "wkTextureLoader: the texture '" << name << "' differs in size from '"
                               << names.front() << "'.";
            return 0;
        }
        layers.push_back(std::move(surface));
    }
    if (layers.empty())
        return 0;
    std::vector<std::vector<uint8_t>> shrunk;
    uint32_t w = 0, h = 0;
    for (const Surface& layer : layers) {
        // Shrink overwrites w and h with the new size, so they are set again for each layer. After
        // the loop they hold the size common to all layers.
        w = static_cast<uint32_t>(layer->w);
        h = static_cast<uint32_t>(layer->h);
        shrunk.push_back(Shrink(static_cast<const uint8_t*>(layer->pixels), static_cast<size_t>(layer->pitch),
                                w, h, std::max<uint32_t>(divisor, 1)));
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, static_cast<GLsizei>(w), static_cast<GLsizei>(h),
                 static_cast<GLsizei>(shrunk.size()), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The shrunk rows are tightly packed, so no row padding may be assumed. The setting stays in
    // the context afterwards.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (size_t i = 0; i < shrunk.size(); ++i)
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(i), static_cast<GLsizei>(w),
                        static_cast<GLsizei>(h), 1, GL_RGBA, GL_UNSIGNED_BYTE, shrunk[i].data());
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}
