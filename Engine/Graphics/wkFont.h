// A TrueType font through SDL_ttf. The game's font names map to the Liberation fonts, whose widths
// match the faces the game's layouts were made for.
#pragma once

#include "Engine/Api/wkIFont.h"

#include <memory>
#include <string>

class wkOverlay;

class wkFont final : public wkIFont {
public:
    // Null when the face cannot be opened; one log record names it.
    static std::unique_ptr<wkFont> Open(const std::string& name, uint32_t size, wkOverlay& overlay);
    ~wkFont() override;
    wkFont(const wkFont&) = delete;
    wkFont& operator=(const wkFont&) = delete;

    uint32_t GetLineHeight() const override;
    wkTextSize Measure(const std::string& text) const override;
    std::vector<std::string> Wrap(const std::string& text, uint32_t width) const override;
    void Draw(float x, float y, const std::string& text, wkColour colour) override;

private:
    struct Face;
    wkFont(std::unique_ptr<Face> face, wkOverlay& overlay);

    std::unique_ptr<Face> face;
    wkOverlay& overlay;
};
