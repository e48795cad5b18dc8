// The window painter of a device with a window: rectangles as overlay quads, text through the device's
// fonts, and images decoded from the data files, all in device pixels. Clips are applied here, since
// the overlay knows none.
#pragma once

#include "Engine/Windows/wkIWindowPainter.h"

#include <array>
#include <compare>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class wkIFileSystem;
class wkIGraphicsDevice;
class wkOverlay;

class wkOverlayPainter : public wkIWindowPainter {
public:
    // The interface's type face.
    static constexpr const char* kFontName = "Arial";

    wkOverlayPainter(wkIGraphicsDevice& device, const wkIFileSystem& files);

    void FillRect(const WK_UI::Rect& rect, uint32_t argb) override;
    void FrameRect(const WK_UI::Rect& rect, uint32_t argb, int32_t thickness) override;
    void DrawImage(const WK_UI::TextureRenderData& image, const WK_UI::Rect& rect, uint32_t tint) override;
    void DrawFramedImage(const std::string& image, const WK_UI::Rect& rect, uint32_t tint,
                         const wkImageBorder& border) override;
    void DrawTransformedImage(const WK_UI::TextureRenderData& image, const WK_UI::Rect& rect, uint32_t tint,
                              const WK_UI::Transform2D& transform) override;
    void DrawText(const std::string& text, const WK_UI::Rect& rect, uint32_t argb,
                  const wkTextStyle& style) override;
    int32_t MeasureText(const std::string& text, const wkTextStyle& style) const override;
    // Decodes a picture now rather than at its first drawing. The program preloads on its own thread
    // while the loading screen draws on another.
    void Preload(const std::string& image) { Load(image); }
    void PushClip(const WK_UI::Rect& rect) override;
    void PopClip() override;

    // A decoded picture: RGBA rows from the top.
    struct Picture {
        uint32_t width = 0;
        uint32_t height = 0;
        std::vector<uint8_t> rgba;
    };

    // The most that the resampled pictures kept for the next frames may take.
    static constexpr size_t kDrawnCacheBytes = 64u << 20;

private:
    // A picture as it was drawn: the part of which image, stretched how, and which part of it showed.
    struct DrawnKey {
        std::string image;
        std::array<float, 4> part;
        int32_t width, height;  // the whole rectangle
        int32_t fromX, fromY;   // where the clipped part begins within it
        int32_t countX, countY; // and its size
        int32_t borderTexels, borderPixels;
        auto operator<=>(const DrawnKey&) const = default;
    };
    struct Drawn {
        std::vector<uint8_t> rgba; // untinted
        uint64_t lastUse = 0;
    };

    // The resampled pixels, from the cache or made now; null for an unreadable image.
    const std::vector<uint8_t>* Resampled(const DrawnKey& key);
    void TrimCache(const DrawnKey& keep);

    // The part of the picture stretched over `rect` by bilinear sampling, the clipped part only.
    void DrawPicture(const std::string& image, const WK_UI::TextureRect& part, const WK_UI::Rect& rect,
                     uint32_t tint, const wkImageBorder& border);

    std::optional<WK_UI::Rect> Clipped(const WK_UI::Rect& rect) const;
    const Picture* Load(const std::string& image);

    wkIGraphicsDevice& device;
    const wkIFileSystem& files;
    wkOverlay* overlay;
    std::vector<WK_UI::Rect> clips;
    std::map<std::string, std::optional<Picture>> pictures; // decoded once; empty when unreadable
    std::mutex picturesLock;                                // over `pictures`; its entries stay put
    // Windows mostly stand still: what a picture looked like at its size is kept for the next frames.
    std::map<DrawnKey, Drawn> drawnCache;
    size_t drawnBytes = 0;
    uint64_t drawCount = 0;
};
