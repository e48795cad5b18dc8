/*
 * Carries out the windows' drawing calls by cutting each rectangle to the innermost clip and
 * handing quads and finished pixel blocks to the overlay, and text to the device's fonts. An
 * upright image is decoded once by Load, resampled to its drawn size by Resampled, kept untinted
 * in a cache, and tinted in a copy for each drawing. A transformed image uses the same decoded
 * pictures but is sampled anew on each call. Only the decoded pictures are under a lock; the clips
 * and the cache of drawn pixels have none, so drawing has to stay on one thread at a time.
 */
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
    // Rectangles that do not meet give a size of zero, never a negative one, so a clip made from
    // them hides everything.
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// Where one axis of a drawn rectangle falls on the picture: the two texels that each drawn pixel lies
// between, and the weight of the second.
struct Tap {
    uint32_t first;
    uint32_t second;
    float weight;
};

// One axis of a drawing: the rectangle's length in pixels, and the drawn (clipped) run within it.
struct Span {
    // A rectangle 100 pixels long whose first 30 are clipped away has length 100, from 30 and
    // count 70.
    int32_t length;
    int32_t from;
    int32_t count;
};

// The texel coordinate of a pixel centre `d` pixels along the axis, with the frame's edges unstretched.
float TexelAt(float d, const Span& span, float s0, float s1, const wkImageBorder& border) {
    const float length = static_cast<float>(std::max(1, span.length));
    // Each edge takes at most half of the length, so the two edges of a small frame never overlap.
    // The texels are limited in the same way.
    const float edgePixels = std::min(static_cast<float>(border.pixels), length / 2);
    const float edgeTexels = std::min(static_cast<float>(border.texels), (s1 - s0) / 2);
    // Without a border, in pixels or in texels, the whole axis is one even stretch.
    if (edgePixels <= 0.0f || edgeTexels <= 0.0f)
        return s0 + d * (s1 - s0) / length;
    if (d < edgePixels)
        return s0 + d * edgeTexels / edgePixels;
    if (d > length - edgePixels)
        return s1 - (length - d) * edgeTexels / edgePixels;
    // When the edges use up the whole length the middle is zero, and the lower limit avoids
    // dividing by it. For a border of 8 texels and 16 pixels, a length of 100 and texels 0 to 32,
    // the middle is 68 pixels for 16 texels, so pixel 50 falls on 8 + 34 * 16 / 68 = 16.
    const float middle = std::max(1e-3f, length - 2 * edgePixels);
    return s0 + edgeTexels + (d - edgePixels) * (s1 - s0 - 2 * edgeTexels) / middle;
}

// The texels of the part [s0, s1) of an axis of `texels`: samples stay inside the part that is drawn, so
// a neighbouring icon never bleeds in.
std::pair<int64_t, int64_t> PartTexels(float s0, float s1, uint32_t texels) {
    // The picture must have at least one texel here, since texels - 1 is unsigned; the callers
    // turn empty pictures away first. The end s1 is exclusive: a part from 16 to 32 gives texels
    // 16 to 31. The high end is never below the low one, which the clamps in TapAt depend on.
    const auto low = static_cast<int64_t>(std::clamp(std::floor(s0), 0.0f, static_cast<float>(texels - 1)));
    const auto high = std::max(low, std::min(static_cast<int64_t>(std::ceil(s1)) - 1, int64_t{texels} - 1));
    return {low, high};
}

// The two texels about a texel coordinate, the centre of texel i lying at i + 0.5.
Tap TapAt(float coordinate, std::pair<int64_t, int64_t> part) {
    const auto [low, high] = part;
    // Coordinate 10.25 becomes 9.75, which lies between texels 9 and 10 with a weight of 0.75 for
    // the second.
    const float at = coordinate - 0.5f;
    const float whole = std::floor(at);
    const int64_t first = std::clamp(static_cast<int64_t>(whole), low, high);
    const int64_t second = std::clamp(first + 1, low, high);
    // Before the part's first texel, `first` has been clamped up, so the fraction would wrongly
    // mix in the next texel; the weight 0 keeps the edge texel alone. Past the last texel both
    // indices are equal and the weight does not matter.
    const float weight = whole < static_cast<float>(low) ? 0.0f : std::clamp(at - whole, 0.0f, 1.0f);
    return {static_cast<uint32_t>(first), static_cast<uint32_t>(second), weight};
}

std::vector<Tap> AxisTaps(const Span& span, float s0, float s1, const wkImageBorder& border,
                          uint32_t texels) {
    // Columns and rows are independent in an upright drawing, so the taps are worked out once per
    // axis instead of once per pixel. Counting from span.from within the whole rectangle keeps the
    // picture in place when a clip hides its beginning.
    const auto part = PartTexels(s0, s1, texels);
    std::vector<Tap> taps(static_cast<size_t>(std::max(0, span.count)));
    for (int32_t i = 0; i < span.count; ++i)
        taps[i] = TapAt(TexelAt(static_cast<float>(span.from + i) + 0.5f, span, s0, s1, border), part);
    return taps;
}

// The picture between four texels, 0..1 RGBA, mixed with premultiplied alpha so that the clear texels
// around a shape do not darken its edge.
void Blend(const wkOverlayPainter::Picture& picture, const Tap& column, const Tap& row, float rgba[4]) {
    float sum[4] = {0, 0, 0, 0};
    const std::pair<uint32_t, float> xs[] = {{column.first, 1 - column.weight},
                                             {column.second, column.weight}};
    const std::pair<uint32_t, float> ys[] = {{row.first, 1 - row.weight}, {row.second, row.weight}};
    for (const auto& [v, wy] : ys)
        for (const auto& [u, wx] : xs) {
            const uint8_t* texel = &picture.rgba[(static_cast<size_t>(v) * picture.width + u) * 4];
            // The texel's alpha is part of its weight. Halfway between an opaque red texel and a
            // clear black one, red and alpha both sum to 0.5.
            const float weight = wx * wy * texel[3] / 255.0f;
            for (int c = 0; c < 3; ++c)
                sum[c] += weight * texel[c] / 255.0f;
            sum[3] += weight;
        }
    // Dividing by the summed alpha makes the colour straight again: the red above returns to 1
    // with alpha 0.5, where a plain average would give a dark 0.5. Fully clear surroundings skip
    // the division by zero.
    for (int c = 0; c < 3; ++c)
        rgba[c] = sum[3] > 0.0f ? sum[c] / sum[3] : 0.0f;
    rgba[3] = sum[3];
}

} // namespace

// The cast yields null if the device's overlay is not a wkOverlay. Rectangles and images are then
// silently skipped, while text still goes through the device's fonts.
wkOverlayPainter::wkOverlayPainter(wkIGraphicsDevice& device, const wkIFileSystem& files)
    : device(device), files(files), overlay(dynamic_cast<wkOverlay*>(device.GetOverlay())) {}

// Looking at the last clip is enough, because PushClip has already cut it to those below. An empty
// stack means no clipping, and no value means that there is nothing to draw.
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
    // Limited to half of each side so that opposite strips cannot cross. A rectangle less than two
    // pixels wide or high gets thickness 0 and no frame.
    const int32_t t = std::min({thickness, rect.width / 2, rect.height / 2});
    FillRect({rect.x, rect.y, rect.width, t}, argb);
    FillRect({rect.x, rect.y + rect.height - t, rect.width, t}, argb);
    // The side strips leave out the corners, which the top and bottom strips have filled; a
    // translucent colour would otherwise be doubled there. A 20 by 10 frame of thickness 2 has
    // sides 6 high.
    FillRect({rect.x, rect.y + t, t, rect.height - 2 * t}, argb);
    FillRect({rect.x + rect.width - t, rect.y + t, t, rect.height - 2 * t}, argb);
}

const wkOverlayPainter::Picture* wkOverlayPainter::Load(const std::string& image) {
    // Held during decoding too, so a thread that asks for a picture being preloaded waits for it
    // instead of decoding it again. The returned pointer stays good after the unlock because map
    // entries do not move and none is erased here.
    const std::lock_guard lock(picturesLock);
    const auto known = pictures.find(image);
    if (known != pictures.end())
        return known->second ? &*known->second : nullptr;
    std::optional<Picture> picture;
    if (wkOwned<wkIFileData> data = files.OpenFile(image)) {
        // SDL reads straight from this memory without copying it, so `data` has to live until the
        // decoding is done.
        SDL_RWops* bytes = SDL_RWFromConstMem(data->GetText(), static_cast<int>(data->GetSize()));
        // The 1 makes SDL_image close the stream itself, on failure as well.
        if (SDL_Surface* loaded = bytes ? IMG_Load_RW(bytes, 1) : nullptr) {
            // On a little-endian machine this format lies in memory as the bytes R, G, B, A, the
            // order that Blend and the tinting rely on.
            if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0)) {
                picture = Picture{static_cast<uint32_t>(rgba->w), static_cast<uint32_t>(rgba->h), {}};
                picture->rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
                // Copied row by row, since a surface's pitch may be larger than the width times 4
                // while Picture has no padding.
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
    // A failure is stored as an empty entry, so an unreadable file is tried and logged only once.
    const auto& stored = pictures.emplace(image, std::move(picture)).first->second;
    return stored ? &*stored : nullptr;
}

void wkOverlayPainter::DrawImage(const WK_UI::TextureRenderData& image, const WK_UI::Rect& rect,
                                 uint32_t tint) {
    DrawPicture(image.image, image.rect, rect, tint, {});
}

void wkOverlayPainter::DrawFramedImage(const std::string& image, const WK_UI::Rect& rect, uint32_t tint,
                                       const wkImageBorder& border) {
    DrawPicture(image, {}, rect, tint, border);
}

void wkOverlayPainter::DrawPicture(const std::string& image, const WK_UI::TextureRect& part,
                                   const WK_UI::Rect& rect, uint32_t tint, const wkImageBorder& border) {
    const auto inside = Clipped(rect);
    if (!inside || !overlay)
        return;
    // The key holds the clipped part's offset within the rectangle but not the place on the
    // screen, so a window that moves without a change in its clipping finds its pixels again. The
    // tint is left out as well, so a fading picture needs a single entry.
    const DrawnKey key{image,
                       {part.left, part.top, part.right, part.bottom},
                       rect.width,
                       rect.height,
                       inside->x - rect.x,
                       inside->y - rect.y,
                       inside->width,
                       inside->height,
                       border.texels,
                       border.pixels};
    const std::vector<uint8_t>* drawn = Resampled(key);
    if (!drawn)
        return;
    // A copy, because the cached pixels must stay untinted and the overlay takes its buffer over
    // by move.
    std::vector<uint8_t> out = *drawn;
    if (tint != 0xFFFFFFFFu) {
        // The tint is ARGB while the pixels are RGBA bytes, so the channels are put in pixel
        // order. Adding 127 before the division rounds to the nearest value: 200 under a channel
        // of 128 gives 100.
        const uint32_t channels[4] = {(tint >> 16) & 0xFF, (tint >> 8) & 0xFF, tint & 0xFF, tint >> 24};
        for (size_t at = 0; at < out.size(); ++at)
            out[at] = static_cast<uint8_t>((out[at] * channels[at % 4] + 127) / 255);
    }
    overlay->AddImage(static_cast<float>(inside->x), static_cast<float>(inside->y),
                      static_cast<uint32_t>(inside->width), static_cast<uint32_t>(inside->height),
                      std::move(out));
}

const std::vector<uint8_t>* wkOverlayPainter::Resampled(const DrawnKey& key) {
    // The count of requests serves as the clock for lastUse, so the entry with the lowest value is
    // the one unused for longest.
    ++drawCount;
    if (const auto known = drawnCache.find(key); known != drawnCache.end()) {
        known->second.lastUse = drawCount;
        return &known->second.rgba;
    }
    const Picture* picture = Load(key.image);
    if (!picture || picture->width == 0 || picture->height == 0)
        return nullptr;
    const wkImageBorder border{key.borderTexels, key.borderPixels};
    // The part is given in fractions of the picture: 0.25 to 0.5 of 64 texels is 16 to 32.
    const auto columns = AxisTaps({key.width, key.fromX, key.countX}, key.part[0] * picture->width,
                                  key.part[2] * picture->width, border, picture->width);
    const auto rows = AxisTaps({key.height, key.fromY, key.countY}, key.part[1] * picture->height,
                               key.part[3] * picture->height, border, picture->height);
    std::vector<uint8_t> out(static_cast<size_t>(key.countX) * key.countY * 4);
    for (int32_t y = 0; y < key.countY; ++y)
        for (int32_t x = 0; x < key.countX; ++x) {
            float texel[4];
            Blend(*picture, columns[x], rows[y], texel);
            uint8_t* to = &out[(static_cast<size_t>(y) * key.countX + x) * 4];
            for (int c = 0; c < 4; ++c)
                to[c] = static_cast<uint8_t>(std::lround(std::clamp(texel[c], 0.0f, 1.0f) * 255.0f));
        }
    // Has to come before the move below, which takes the pixels out of `out`. An entry is only
    // made after a failed lookup, so no bytes are counted twice.
    drawnBytes += out.size();
    auto& entry = drawnCache[key];
    entry = {std::move(out), drawCount};
    // Trimming spares this key, and erasing other map entries leaves the reference valid. A later
    // call may evict the entry, so the caller must not hold on to the returned pointer.
    TrimCache(key);
    return &entry.rgba;
}

// Keeps drawnBytes equal to the sum of the cached pixels while it evicts. The entry in use stays
// even when it alone exceeds the limit. At 4 bytes per pixel the 64 MiB hold eight pictures of
// 1920 by 1080.
void wkOverlayPainter::TrimCache(const DrawnKey& keep) {
    // The pictures drawn longest ago go first.
    while (drawnBytes > kDrawnCacheBytes && drawnCache.size() > 1) {
        auto oldest = drawnCache.end();
        for (auto at = drawnCache.begin(); at != drawnCache.end(); ++at)
            if (!(at->first == keep) &&
                (oldest == drawnCache.end() || at->second.lastUse < oldest->second.lastUse))
                oldest = at;
        if (oldest == drawnCache.end())
            return;
        drawnBytes -= oldest->second.rgba.size();
        drawnCache.erase(oldest);
    }
}

void wkOverlayPainter::DrawTransformedImage(const WK_UI::TextureRenderData& image, const WK_UI::Rect& rect,
                                            uint32_t tint, const WK_UI::Transform2D& m) {
    const Picture* picture = Load(image.image);
    const float det = m[0] * m[4] - m[1] * m[3];
    // A determinant near zero means that the transform flattens the rectangle and has no usable
    // inverse. Written as a negated comparison, the test turns away NaN as well.
    if (!picture || !overlay || picture->width == 0 || picture->height == 0 || rect.width <= 0 ||
        rect.height <= 0 || !(std::fabs(det) > 1e-6f))
        return;
    // The screen pixels that the turned rectangle covers, within the clip.
    float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const auto& [x, y] : {std::pair{rect.x, rect.y},
                               {rect.x + rect.width, rect.y},
                               {rect.x, rect.y + rect.height},
                               {rect.x + rect.width, rect.y + rect.height}}) {
        const float px = m[0] * x + m[1] * y + m[2], py = m[3] * x + m[4] * y + m[5];
        left = std::min(left, px), right = std::max(right, px), top = std::min(top, py),
        bottom = std::max(bottom, py);
    }
    // Rounded outwards, so that pixels only partly touched by the turned rectangle are still
    // examined.
    const WK_UI::Rect covered{static_cast<int32_t>(std::floor(left)), static_cast<int32_t>(std::floor(top)),
                              static_cast<int32_t>(std::ceil(right) - std::floor(left)),
                              static_cast<int32_t>(std::ceil(bottom) - std::floor(top))};
    const auto inside = Clipped(covered);
    if (!inside)
        return;
    // Each pixel centre goes back through the inverse transform into the picture's part.
    const float inverse[6] = {m[4] / det,  -m[1] / det, (m[1] * m[5] - m[4] * m[2]) / det,
                              -m[3] / det, m[0] / det,  (m[3] * m[2] - m[0] * m[5]) / det};
    const float u0 = image.rect.left * picture->width, v0 = image.rect.top * picture->height;
    // Texels per pixel of the untransformed rectangle, which turn a position found there into a
    // place within the part.
    const float du = (image.rect.right - image.rect.left) * picture->width / rect.width;
    const float dv = (image.rect.bottom - image.rect.top) * picture->height / rect.height;
    const auto columns = PartTexels(u0, image.rect.right * picture->width, picture->width);
    const auto rows = PartTexels(v0, image.rect.bottom * picture->height, picture->height);
    const uint8_t tintBytes[4] = {static_cast<uint8_t>(tint >> 16), static_cast<uint8_t>(tint >> 8),
                                  static_cast<uint8_t>(tint), static_cast<uint8_t>(tint >> 24)};
    // Starts out fully clear; corners of the block that the turned rectangle does not reach are
    // skipped below and stay so.
    std::vector<uint8_t> out(static_cast<size_t>(inside->width) * inside->height * 4, 0);
    for (int32_t y = 0; y < inside->height; ++y)
        for (int32_t x = 0; x < inside->width; ++x) {
            const float sx = static_cast<float>(inside->x + x) + 0.5f,
                        sy = static_cast<float>(inside->y + y) + 0.5f;
            // A quarter turn with m = {0, -1, 100, 1, 0, 0} sends (10, 20) to (80, 10), and the
            // inverse brings it back: x is 10 and y is -80 + 100 = 20. Subtracting the rectangle's
            // corner makes the result relative to it.
            const float fx = inverse[0] * sx + inverse[1] * sy + inverse[2] - static_cast<float>(rect.x);
            const float fy = inverse[3] * sx + inverse[4] * sy + inverse[5] - static_cast<float>(rect.y);
            if (fx < 0.0f || fy < 0.0f || fx >= static_cast<float>(rect.width) ||
                fy >= static_cast<float>(rect.height))
                continue;
            float texel[4];
            Blend(*picture, TapAt(u0 + fx * du, columns), TapAt(v0 + fy * dv, rows), texel);
            uint8_t* to = &out[(static_cast<size_t>(y) * inside->width + x) * 4];
            // The tint is multiplied in before the only rounding, as these pixels are not cached
            // and need no untinted form.
            for (int c = 0; c < 4; ++c)
                to[c] = static_cast<uint8_t>(std::lround(std::clamp(texel[c], 0.0f, 1.0f) * tintBytes[c]));
        }
    overlay->AddImage(static_cast<float>(inside->x), static_cast<float>(inside->y),
                      static_cast<uint32_t>(inside->width), static_cast<uint32_t>(inside->height),
                      std::move(out));
}

int32_t wkOverlayPainter::MeasureText(const std::string& text, const wkTextStyle& style) const {
    // The size is raised to at least 1 here and in DrawText alike, so that measured and drawn text
    // use the same font.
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
    // Alignment follows the whole rectangle, not its visible part, so a clip does not shift text
    // that still fits.
    int32_t x = rect.x;
    if (style.align == kAlignCenter)
        x = rect.x + (rect.width - width) / 2;
    else if (style.align == kAlignRight)
        x = rect.x + rect.width - width;
    // The font is given no clip, so the text is pushed inside it: 40 pixels centred in 0 to 100
    // begin at 30, but with a clip from 50 to 100 they begin at 50.
    x = std::clamp(x, inside->x, std::max(inside->x, inside->x + inside->width - width));
    const int32_t y = rect.y + (rect.height - height) / 2;
    // Lines are not cut vertically: one is drawn whole if its middle lies within the clip, and
    // otherwise left out.
    if (y + height / 2 < inside->y || y + height / 2 > inside->y + inside->height)
        return;
    font->Draw(static_cast<float>(x), static_cast<float>(y), shown, argb);
}

void wkOverlayPainter::PushClip(const WK_UI::Rect& rect) {
    // Storing the intersection means that a nested clip can only shrink the area, and that popping
    // it brings the outer one back unchanged.
    clips.push_back(clips.empty() ? rect : Intersect(rect, clips.back()));
}

void wkOverlayPainter::PopClip() {
    // A pop without a matching push does nothing, since pop_back on an empty vector is undefined.
    if (!clips.empty())
        clips.pop_back();
}
