/*
 * Measures, wraps and draws text of code page 1252 through SDL_ttf. Open finds the face by its
 * folded name, starts the library when first needed and hands the opened font to a new wkFont.
 * Wrap relies on Measure for its widths, and Measure and Draw convert to UTF-8 just before calling
 * SDL_ttf. Draw renders afresh on each call and gives the pixels to the overlay, which must
 * outlive the font.
 */
#include "wkFont.h"

#include "Engine/Files/wkCodePage.h"
#include "Stockpile/Log.h"
#include "wkOverlay.h"

#include <SDL_ttf.h>

#include <cstring>
#include <mutex>
#include <sstream>

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/liberation/";

struct FontFace {
    const char* name;
    const char* file;
};

// Open compares these with the result of Fold1252, so a new name must be spelled as that function
// returns it.
constexpr FontFace kFaces[] = {
    {"arial", "LiberationSans-Regular.ttf"},
    {"tahoma", "LiberationSans-Regular.ttf"},
    {"arial bold", "LiberationSans-Bold.ttf"},
    {"courier", "LiberationMono-Regular.ttf"},
    {"times new roman", "LiberationSerif-Regular.ttf"},
};

// The first outcome is kept for the whole process: after a failed start, later calls return false
// without trying again.
bool StartTtf() {
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] { started = TTF_Init() == 0; });
    return started;
}

} // namespace

struct wkFont::Face {
    TTF_Font* font = nullptr;
    ~Face() {
        if (font)
            TTF_CloseFont(font);
    }
};

std::unique_ptr<wkFont> wkFont::Open(const std::string& name, uint32_t size, wkOverlay& overlay) {
    const std::string folded = wkCodePage::Fold1252(name);
    const FontFace* face = nullptr;
    for (const FontFace& f : kFaces)
        if (folded == f.name)
            face = &f;
    auto opened = std::make_unique<Face>();
    if (face && StartTtf())
        opened->font = TTF_OpenFont((std::string(kFontFolder) + face->file).c_str(), static_cast<int>(size));
    if (!opened->font) {
        SC_LOG(app, Error) << "wkFont: the font '" << name << "' at " << size << " pixels cannot be opened"
                           << (face ? std::string(": ") + TTF_GetError() : std::string(": no such face"))
                           << ".";
        return nullptr;
    }
    return std::unique_ptr<wkFont>(new wkFont(std::move(opened), overlay));
}

wkFont::wkFont(std::unique_ptr<Face> f, wkOverlay& overlay) : face(std::move(f)), overlay(overlay) {}

// Defined here because unique_ptr needs the complete Face to delete it.
wkFont::~wkFont() = default;

uint32_t wkFont::GetLineHeight() const {
    return static_cast<uint32_t>(TTF_FontLineSkip(face->font));
}

wkTextSize wkFont::Measure(const std::string& text) const {
    int w = 0, h = 0;
    if (text.empty())
        return {0, GetLineHeight()};
    TTF_SizeUTF8(face->font, wkCodePage::Utf8From1252(text).c_str(), &w, &h);
    return {static_cast<uint32_t>(w), static_cast<uint32_t>(h)};
}

// Fills each line greedily. Runs of white space shrink to one space, an empty paragraph gives an
// empty line, and an empty text gives no lines. At a width of 100, words of 60 and 70 go on
// separate lines, while a single word of 130 stays whole and sticks out.
std::vector<std::string> wkFont::Wrap(const std::string& text, uint32_t width) const {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.pop_back();
        std::istringstream words(paragraph);
        std::string line;
        for (std::string word; words >> word;) {
            const std::string longer = line.empty() ? word : line + " " + word;
            if (!line.empty() && Measure(longer).width > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

void wkFont::Draw(float x, float y, const std::string& text, wkColour colour) {
    if (text.empty())
        return;
    // The colour is ARGB: 0x80FF4000 gives red 255, green 64, blue 0 and alpha 128.
    const SDL_Color c{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                      static_cast<Uint8>(colour), static_cast<Uint8>(colour >> 24)};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(face->font, wkCodePage::Utf8From1252(text).c_str(), c);
    if (!rendered)
        return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba)
        return;
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    // Copied row by row because a surface's pitch may exceed its width times 4, while the
    // overlay's picture has no gaps.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(&pixels[static_cast<size_t>(row) * rgba->w * 4],
                    static_cast<uint8_t*>(rgba->pixels) + row * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    overlay.AddImage(x, y, static_cast<uint32_t>(rgba->w), static_cast<uint32_t>(rgba->h), std::move(pixels));
    SDL_FreeSurface(rgba);
}
