// A font of the device, by name and pixel size: it measures, wraps and draws Windows-1252 text.
// Drawn text is queued with the overlay and shows over the scene when the frame ends.
#pragma once

#include "Engine/Api/wkMatrix.h"

#include <cstdint>
#include <string>
#include <vector>

struct wkTextSize {
    uint32_t width = 0; // pixels
    uint32_t height = 0;
};

class wkIFont {
public:
    // Pixels from one line's top to the next one's.
    virtual uint32_t GetLineHeight() const = 0;
    // One line of text; line breaks are not taken.
    virtual wkTextSize Measure(const std::string& text) const = 0;
    // The text broken into lines no wider than `width` pixels: at line breaks, else between words; a
    // word wider than the line stands on a line of its own.
    virtual std::vector<std::string> Wrap(const std::string& text, uint32_t width) const = 0;
    // Draws one line with its top left at (x, y) in device pixels.
    virtual void Draw(float x, float y, const std::string& text, wkColour colour) = 0;

protected:
    virtual ~wkIFont() = default;
};
