// What the window system needs of the renderer: filled and framed rectangles, images, and text with its
// measures, in screen pixels from the top left. The renderer that draws the interface implements it and
// hands it to the window manager; the windows never draw in any other way.
#pragma once

#include "Engine/Api/UI/IWindow.h"

#include <cstdint>
#include <string>

enum wkTextAlign : int32_t {
    kAlignLeft = 0,
    kAlignCenter = 1,
    kAlignRight = 2,
};

struct wkTextStyle {
    int32_t size = 14; // pixels from one line to the next
    bool bold = false;
    wkTextAlign align = kAlignLeft;
};

// A picture drawn as a frame: its outer `texels` at each edge are drawn `pixels` wide and never
// stretched, and only its middle stretches, so one small picture frames a window of any size.
struct wkImageBorder {
    int32_t texels = 0;
    int32_t pixels = 0;
};

class wkIWindowPainter {
public:
    virtual void FillRect(const WK_UI::Rect& rect, uint32_t argb) = 0;
    // A border of `thickness` pixels inside the rectangle.
    virtual void FrameRect(const WK_UI::Rect& rect, uint32_t argb, int32_t thickness) = 0;
    // The image's sub-rectangle stretched over `rect`, its colours multiplied by `tint`.
    virtual void DrawImage(const WK_UI::TextureRenderData& image, const WK_UI::Rect& rect, uint32_t tint) = 0;
    virtual void DrawFramedImage(const std::string& image, const WK_UI::Rect& rect, uint32_t tint,
                                 const wkImageBorder& border) = 0;
    // The image over `rect` with every point moved by the transform, in screen pixels: a turned picture.
    virtual void DrawTransformedImage(const WK_UI::TextureRenderData& image, const WK_UI::Rect& rect,
                                      uint32_t tint, const WK_UI::Transform2D& transform) = 0;
    // One line of Windows-1252 text, aligned in `rect` and centred vertically in it.
    virtual void DrawText(const std::string& text, const WK_UI::Rect& rect, uint32_t argb,
                          const wkTextStyle& style) = 0;
    virtual int32_t MeasureText(const std::string& text, const wkTextStyle& style) const = 0;

    // Nothing is drawn outside the clip, which nests.
    virtual void PushClip(const WK_UI::Rect& rect) = 0;
    virtual void PopClip() = 0;

protected:
    virtual ~wkIWindowPainter() = default;
};
