#include "Engine/Windows/wkOverlayPainter.h"

#include "Engine/Api/wkIFileSystem.h"
#include "Engine/Api/wkIFont.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Graphics/wkOverlay.h"
#include "Stockpile/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

WK_UI::Rect Intersect(const WK_UI::Rect& a, const WK_UI::Rect& b) {
    const int32_t left = std::max(a.x, b.x);
    const int32_t top = std::max(a.y, b.y);
    const int32_t right = std::min(a.x + a.width, b.x + b.width);
    const int32_t bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

uint8_t Multiply(uint8_t a, uint32_t b) {
    return static_cast<uint8_t>(a * (b & 0xFF) / 255);
}

} // namespace

wkOverlayPainter::wkOverlayPainter(wkIGraphicsDevice& device, const wkIFileSystem& files)
    : device(device), files(files), overlay(dynamic_cast<wkOverlay*>(device.GetOverlay())) {}

std::optional<WK_UI::Rect> wkOverlayPainter::Clipped(const WK_UI::Rect& rect) const {
    const WK_UI::Rect inside = clips.empty() ? rect : Intersect(rect, clips.back());
    if (inside.width <= 0 || inside.height <= 0)
        return std::nullopt;
    return inside;
}

void wkOverlayPainter::FillRect(const WK_UI::Rect& rect, uint32_t argb) {
    if (const auto inside = Clipped(rect); inside && overlay)
        overlay->AddScreenQuad(static_cast<float>(inside->x), static_cast<float>(inside->y),
                               static_cast<float>(inside->width), static_cast<float>(inside->height), argb);
}

void wkOverlayPainter::FrameRect(const WK_UI::Rect& rect, uint32_t argb, int32_t thickness) {
    const int32_t t = std::min({thickness, rect.width / 2, rect.height / 2});
    FillRect({rect.x, rect.y, rect.width, t}, argb);
    FillRect({rect.x, rect.y + rect.height - t, rect.width, t}, argb);
    FillRect({rect.x, rect.y + t, t, rect.height - 2 * t}, argb);
    FillRect({rect.x + rect.width - t, rect.y + t, t, rect.height - 2 * t}, argb);
}

const wkOverlayPainter::Picture* wkOverlayPainter::Load(const std::string& image) {
    const auto known = pictures.find(image);
    if (known != pictures.end())
        return known->second ? &*known->second : nullptr;
    std::optional<Picture> picture;
    if (wkOwned<wkIFileData> data = files.OpenFile(image)) {
        SDL_RWops* bytes = SDL_RWFromConstMem(data->GetText(), static_cast<int>(data->GetSize()));
        if (SDL_Surface* loaded = bytes ? IMG_Load_RW(bytes, 1) : nullptr) {
            if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0)) {
                picture = Picture{static_cast<uint32_t>(rgba->w), static_cast<uint32_t>(rgba->h), {}};
                picture->rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
                for (int row = 0; row < rgba->h; ++row)
                    std::memcpy(&picture->rgba[static_cast<size_t>(row) * rgba->w * 4],
                                static_cast<uint8_t*>(rgba->pixels) + row * rgba->pitch,
                                static_cast<size_t>(rgba->w) * 4);
                SDL_FreeSurface(rgba);
            }
            SDL_FreeSurface(loaded);
        }
    }
    if (!picture) {
        SC_LOG(app, Warning) << "wkOverlayPainter: the image '" << image << "' cannot be read";
    }
    const auto& stored = pictures.emplace(image, std::move(picture)).first->second;
    return stored ? &*stored : nullptr;
}

void wkOverlayPainter::DrawImage(const WK_UI::TextureRenderData& image, const WK_UI::Rect& rect,
                                 uint32_t tint) {
    const Picture* picture = Load(image.image);
    const auto inside = Clipped(rect);
    if (!picture || !inside || !overlay || picture->width == 0 || picture->height == 0)
        return;
    // Stretched by nearest texel over the rectangle, the clipped part only.
    std::vector<uint8_t> out(static_cast<size_t>(inside->width) * inside->height * 4);
    const float u0 = image.rect.left * picture->width, v0 = image.rect.top * picture->height;
    const float du = (image.rect.right - image.rect.left) * picture->width / std::max(1, rect.width);
    const float dv = (image.rect.bottom - image.rect.top) * picture->height / std::max(1, rect.height);
    for (int32_t y = 0; y < inside->height; ++y)
        for (int32_t x = 0; x < inside->width; ++x) {
            const auto u = std::clamp(static_cast<int64_t>(u0 + (x + inside->x - rect.x + 0.5f) * du),
                                      int64_t{0}, static_cast<int64_t>(picture->width) - 1);
            const auto v = std::clamp(static_cast<int64_t>(v0 + (y + inside->y - rect.y + 0.5f) * dv),
                                      int64_t{0}, static_cast<int64_t>(picture->height) - 1);
            const uint8_t* from = &picture->rgba[(static_cast<size_t>(v) * picture->width + u) * 4];
            uint8_t* to = &out[(static_cast<size_t>(y) * inside->width + x) * 4];
            to[0] = Multiply(from[0], tint >> 16);
            to[1] = Multiply(from[1], tint >> 8);
            to[2] = Multiply(from[2], tint);
            to[3] = Multiply(from[3], tint >> 24);
        }
    overlay->AddImage(static_cast<float>(inside->x), static_cast<float>(inside->y),
                      static_cast<uint32_t>(inside->width), static_cast<uint32_t>(inside->height),
                      std::move(out));
}

int32_t wkOverlayPainter::MeasureText(const std::string& text, const wkTextStyle& style) const {
    wkIFont* font = device.GetFont(kFontName, static_cast<uint32_t>(std::max(1, style.size)));
    return font ? static_cast<int32_t>(font->Measure(text).width) : 0;
}

void wkOverlayPainter::DrawText(const std::string& text, const WK_UI::Rect& rect, uint32_t argb,
                                const wkTextStyle& style) {
    wkIFont* font = device.GetFont(kFontName, static_cast<uint32_t>(std::max(1, style.size)));
    const auto inside = Clipped(rect);
    if (!font || !inside || text.empty())
        return;
    // Characters that would leave the clip are dropped from the end.
    std::string shown = text;
    while (!shown.empty() && static_cast<int32_t>(font->Measure(shown).width) > inside->width)
        shown.pop_back();
    const auto width = static_cast<int32_t>(font->Measure(shown).width);
    const auto height = static_cast<int32_t>(font->GetLineHeight());
    int32_t x = rect.x;
    if (style.align == kAlignCenter)
        x = rect.x + (rect.width - width) / 2;
    else if (style.align == kAlignRight)
        x = rect.x + rect.width - width;
    x = std::clamp(x, inside->x, std::max(inside->x, inside->x + inside->width - width));
    const int32_t y = rect.y + (rect.height - height) / 2;
    if (y + height / 2 < inside->y || y + height / 2 > inside->y + inside->height)
        return;
    font->Draw(static_cast<float>(x), static_cast<float>(y), shown, argb);
}

void wkOverlayPainter::PushClip(const WK_UI::Rect& rect) {
    clips.push_back(clips.empty() ? rect : Intersect(rect, clips.back()));
}

void wkOverlayPainter::PopClip() {
    if (!clips.empty())
        clips.pop_back();
}
