// How a plain window looks: its fill in each state, its border, its picture and its text.
#include "Engine/Windows/wkTextWrap.h"
#include "Engine/Windows/wkWindow.h"
#include "Engine/Windows/wkWindowContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

float wkWindow::Scale() const {
    return context.GetScale();
}

// The first match wins: disabled beats pressed, and pressed beats hover. A pressed button keeps
// that look while the pointer is dragged off it, since `pressed` stays set until the release.
// Hover counts for clickable windows alone, so a plain panel looks normal under the pointer.
wkIconState wkWindow::IconState() const {
    if (!IsEnabledOnScreen())
        return kIconDisabled;
    if (pressed || buttonState == WK_UI::kButtonHeld)
        return kIconPressed;
    if (hovered && IsClickable())
        return kIconHover;
    return kIconNormal;
}

// Scales the alpha byte and keeps the colour bytes: 0x80FFFFFF at opacity 0.5 gives 128 * 0.5 =
// 64, so 0x40FFFFFF. From opacity 1 up the colour comes back untouched, so the product can't
// outgrow its byte.
uint32_t wkWindow::Faded(uint32_t argb) const {
    const float opacity = GetOpacity();
    if (opacity >= 1.0f)
        return argb;
    const auto alpha = static_cast<uint32_t>(std::lround(static_cast<float>(argb >> 24) * opacity));
    return (argb & 0x00FFFFFFu) | (alpha << 24);
}

// Padding takes room at the left and right, not above or below: padding 4 at scale 1.5 is 6
// pixels, so a width of 100 becomes 88. A window narrower than its padding gets width 0.
WK_UI::Rect wkWindow::Inner(const WK_UI::Rect& screen) const {
    const auto pad = static_cast<int32_t>(std::lround(look.padding * Scale()));
    return {screen.x + pad, screen.y, std::max(0, screen.width - 2 * pad), screen.height};
}

// Works on a copy, so that `look.text` stays in layout units and isn't scaled again on the next
// draw.
wkTextStyle wkWindow::ScaledText() const {
    wkTextStyle style = look.text;
    style.size = std::max(1, static_cast<int32_t>(std::lround(style.size * Scale())));
    return style;
}

namespace {

// Indexed by wkIconState, so the order must follow that enum.
constexpr const char* kStateNames[kIconStateCount] = {"normal", "hover", "pressed", "disabled"};

} // namespace

std::string wkWindow::PartImage(const char* part) const {
    return look.parts.empty() ? std::string() : look.parts + "/" + part + ".png";
}

std::string wkWindow::PartImage(const char* part, wkIconState state) const {
    return look.parts.empty() ? std::string() : look.parts + "/" + part + "_" + kStateNames[state] + ".png";
}

// The caller says whether the pointer is over the part or holds it down, so one part can differ
// from the rest of the window; a disabled window still overrides both.
wkIconState wkWindow::PartState(bool over, bool down) const {
    if (!IsEnabledOnScreen())
        return kIconDisabled;
    if (down)
        return kIconPressed;
    return over ? kIconHover : kIconNormal;
}

// `texels` is passed on unscaled, as it measures the image; `units` is in layout units and becomes
// pixels, at least 1, so a thin frame survives a small scale.
void wkWindow::DrawPart(wkIWindowPainter& painter, const std::string& image, const WK_UI::Rect& rect,
                        int32_t texels, int32_t units, uint32_t tint) const {
    const int32_t pixels = std::max(1, static_cast<int32_t>(std::lround(units * Scale())));
    painter.DrawFramedImage(image, rect, Faded(tint), {texels, pixels});
}

void wkWindow::DrawBackground(wkIWindowPainter& painter, const WK_UI::Rect& screen) const {
    const std::string& stateFrame = look.frames[IconState()];
    // A state with no frame of its own borrows the normal one. A frame replaces both the fill and
    // the border, hence the early return.
    if (const std::string& frame = stateFrame.empty() ? look.frames[kIconNormal] : stateFrame;
        !frame.empty()) {
        DrawPart(painter, frame, screen, look.frameTexels, look.frameUnits);
        return;
    }
    uint32_t fill = look.color;
    // A state colour of 0 means unset and falls back to the normal fill.
    switch (IconState()) {
    case kIconDisabled:
        fill = look.disabledColor ? look.disabledColor : look.color;
        break;
    case kIconPressed:
        fill = look.pressedColor ? look.pressedColor : look.color;
        break;
    case kIconHover:
        fill = look.hoverColor ? look.hoverColor : look.color;
        break;
    default:
        break;
    }
    if (fill >> 24)
        painter.FillRect(screen, Faded(fill));
    // The border colour's alpha decides whether there is a border at all, even when the accent
    // colour is the one drawn. A pressed button under the pointer stays lit.
    if ((look.borderColor >> 24) && look.border > 0) {
        const int32_t thickness = std::max(1, static_cast<int32_t>(std::lround(look.border * Scale())));
        const bool lit = hovered && IsClickable() && IconState() != kIconDisabled;
        painter.FrameRect(screen, Faded(lit ? look.accentColor : look.borderColor), thickness);
    }
}

void wkWindow::DrawPicture(wkIWindowPainter& painter, const WK_UI::Rect& screen) const {
    const WK_UI::TextureRenderData* picture = nullptr;
    // Falls back from the state's icon to the normal icon to `renderData`; the pointer form of
    // any_cast gives null when that holds something else. Presence decides, not content: a state
    // icon with an empty image draws nothing.
    if (const auto& stateIcon = stateIcons[IconState()])
        picture = &*stateIcon;
    else if (const auto& normal = stateIcons[kIconNormal])
        picture = &*normal;
    else
        picture = std::any_cast<WK_UI::TextureRenderData>(&renderData);
    if (!picture || picture->image.empty())
        return;
    const uint32_t tint = IconState() == kIconDisabled ? 0xFF808080 : 0xFFFFFFFF;
    if (transform != WK_UI::kIdentityTransform)
        painter.DrawTransformedImage(*picture, screen, Faded(tint), transform);
    else
        painter.DrawImage(*picture, screen, Faded(tint));
}

namespace {

// The plate behind one line of text drawn in `rect`: the text's own width and height with a margin.
WK_UI::Rect TextPlate(const wkIWindowPainter& painter, const std::string& line, const WK_UI::Rect& rect,
                      const wkTextStyle& style, float scale) {
    const auto margin = std::max(1, static_cast<int32_t>(std::lround(2 * scale)));
    // Text wider than the rectangle counts as the rectangle's width, and the margin is added
    // outside it.
    const int32_t width = std::min(rect.width, painter.MeasureText(line, style)) + 2 * margin;
    const int32_t height = std::min(rect.height, style.size) + margin;
    int32_t x = rect.x - margin;
    // The plate reaches one margin past the text's end: with x 10, width 100, text 40 and margin
    // 2, the plate is 44 wide and starts at 68, ending at 112 where the text ends at 110.
    if (style.align == kAlignRight)
        x = rect.x + rect.width + margin - width;
    else if (style.align == kAlignCenter)
        x = rect.x + (rect.width - width) / 2;
    return {x, rect.y + (rect.height - height) / 2, width, height};
}

} // namespace

namespace {

// The height of one of several lines of text, as DrawLabel sets them.
int32_t LineHeight(const wkTextStyle& style) {
    // Size 16 gives 20. FitToText and DrawLabel must share this height, or a fitted window would
    // not match its lines.
    return style.size + style.size / 4;
}

} // namespace

// Wraps the text to `widest` pixels less the padding, then shrinks the window to the longest line.
// The breaks are written into `text` itself, so set the text afresh before fitting it to another
// width.
void wkWindow::FitToText(int32_t widest) {
    const wkTextStyle style = ScaledText();
    const auto pad = static_cast<int32_t>(std::lround(look.padding * Scale()));
    const auto measure = [&](const std::string& line) { return context.MeasureText(line, style); };
    const std::vector<std::string> lines = wkWrapText(text, std::max(1, widest - 2 * pad), measure);
    std::string broken;
    int32_t width = 0;
    for (size_t line = 0; line < lines.size(); ++line) {
        broken += (line == 0 ? "" : "\n") + lines[line];
        width = std::max(width, measure(lines[line]));
    }
    text = broken;
    const auto count = static_cast<int32_t>(std::max<size_t>(1, lines.size()));
    // Two lines of size 16, the longer 120 pixels, with padding 4 give 128 by 48. Empty text still
    // gets one line's height.
    SetRect({rect.x, rect.y, std::min(std::max(1, widest), width + 2 * pad),
             count * LineHeight(style) + 2 * pad});
}

void wkWindow::DrawLabel(wkIWindowPainter& painter, const WK_UI::Rect& screen,
                         const std::string& label) const {
    if (label.empty())
        return;
    const uint32_t colour = Faded(IsEnabledOnScreen() ? look.textColor : look.disabledTextColor);
    const wkTextStyle style = ScaledText();
    std::vector<std::string> lines;
    for (size_t start = 0;;) {
        const size_t end = label.find('\n', start);
        lines.push_back(label.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // The lines are centred as a block; one line fills the window's height.
    const WK_UI::Rect inner = Inner(screen);
    const int32_t lineHeight = lines.size() == 1 ? inner.height : LineHeight(style);
    // Three lines of height 20 in a height of 100 start 20 down. A block taller than the window
    // starts above it and overflows at both ends.
    int32_t y = inner.y + (inner.height - lineHeight * static_cast<int32_t>(lines.size())) / 2;
    const uint32_t back = Faded(look.textBackColor);
    for (const std::string& line : lines) {
        if (back >> 24 != 0 && !line.empty())
            painter.FillRect(TextPlate(painter, line, {inner.x, y, inner.width, lineHeight}, style, Scale()),
                             back);
        painter.DrawText(line, {inner.x, y, inner.width, lineHeight}, colour, style);
        y += lineHeight;
    }
}

void wkWindow::DrawSelf(wkIWindowPainter& painter, const WK_UI::Rect& screen) const {
    DrawBackground(painter, screen);
    DrawPicture(painter, screen);
    DrawLabel(painter, screen, text);
}
