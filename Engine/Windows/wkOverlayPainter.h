// The window painter of a device with a window: rectangles as overlay quads, text through the device's
// fonts, and images decoded from the data files, all in device pixels. Clips are applied here, since
// the overlay knows none.
#pragma once

#include "Engine/Windows/wkIWindowPainter.h"

#include <map>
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
    void DrawText(const std::string& text, const WK_UI::Rect& rect, uint32_t argb,
                  const wkTextStyle& style) override;
    int32_t MeasureText(const std::string& text, const wkTextStyle& style) const override;
    // Decodes a picture now rather than at its first drawing.
    void Preload(const std::string& image) { Load(image); }
    void PushClip(const WK_UI::Rect& rect) override;
    void PopClip() override;

    // A decoded picture: RGBA rows from the top.
    struct Picture {
        uint32_t width = 0;
        uint32_t height = 0;
        std::vector<uint8_t> rgba;
    };

private:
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
};
