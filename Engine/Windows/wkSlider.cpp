#include "Engine/Windows/wkSlider.h"

#include "Engine/Api/wkIWindowManager.h"
#include "Engine/Windows/wkTextWrap.h"
#include "Engine/Windows/wkWindowContext.h"

#include <algorithm>
#include <cmath>

wkSlider::wkSlider(wkWindowContext& context, std::string name, int32_t id)
    : wkWindow(context, std::move(name), id) {}

void wkSlider::SetMinimum(float value) {
    minimum = std::isfinite(value) ? value : 0.0f;
    Place(position);
}

void wkSlider::SetMaximum(float value) {
    maximum = std::isfinite(value) ? value : 1.0f;
    Place(position);
}

void wkSlider::Place(float value) {
    const float low = std::min(minimum, maximum);
    const float high = std::max(minimum, maximum);
    position = std::isfinite(value) ? std::clamp(value, low, high) : low;
}

void wkSlider::SetPosition(float value) {
    const float before = position;
    Place(value);
    if (moved && position != before)
        moved(GetValue());
}

void wkSlider::SetValue(float value) {
    const float fraction = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    SetPosition(minimum + fraction * (maximum - minimum));
}

void wkSlider::Follow(float value) {
    const float fraction = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    Place(minimum + fraction * (maximum - minimum));
}

float wkSlider::GetValue() const {
    return maximum == minimum ? 0.0f : (position - minimum) / (maximum - minimum);
}

void wkSlider::MoveByPlayer(float value) {
    const float before = position;
    SetValue(value);
    if (position == before)
        return;
    Fire(WK_UI::kEventSliderMoved, 0, static_cast<int32_t>(std::lround(GetValue() * kMilli)));
}

void wkSlider::MoveToPointer(int32_t x, int32_t y) {
    const WK_UI::Rect track = Track(GetScreenRect());
    const float length = static_cast<float>(vertical ? track.height : track.width);
    const float at = static_cast<float>(vertical ? y - track.y : x - track.x);
    MoveByPlayer(length > 0.0f ? at / length : 0.0f);
}

void wkSlider::OnPress(int32_t button, int32_t x, int32_t y) {
    wkWindow::OnPress(button, x, y);
    if (button != kMousePrimary || textual)
        return;
    const WK_UI::Rect screen = GetScreenRect();
    for (const int32_t direction : {-1, 1})
        if (HasArrows(screen) && ArrowRect(screen, direction).Contains(x, y)) {
            pressedArrow = direction;
            MoveByPlayer(GetValue() + static_cast<float>(direction) * kWheelStep);
            return;
        }
    MoveToPointer(x, y);
}

void wkSlider::OnDrag(int32_t x, int32_t y) {
    if (IsPressed() && !textual && pressedArrow == 0)
        MoveToPointer(x, y);
}

void wkSlider::OnRelease(int32_t button, int32_t x, int32_t y, bool inside) {
    if (button == kMousePrimary)
        pressedArrow = 0;
    wkWindow::OnRelease(button, x, y, inside);
}

bool wkSlider::HasArrows(const WK_UI::Rect& screen) const {
    return vertical && !textual && !Look().parts.empty() && screen.height >= 3 * screen.width;
}

WK_UI::Rect wkSlider::ArrowRect(const WK_UI::Rect& screen, int32_t direction) const {
    const int32_t y = direction < 0 ? screen.y : screen.y + screen.height - screen.width;
    return {screen.x, y, screen.width, screen.width};
}

WK_UI::Rect wkSlider::Track(const WK_UI::Rect& screen) const {
    if (!HasArrows(screen))
        return screen;
    return {screen.x, screen.y + screen.width, screen.width, screen.height - 2 * screen.width};
}

int32_t wkSlider::ThumbLength() const {
    return std::max(4, static_cast<int32_t>(kThumbSize * Scale()));
}

bool wkSlider::OnWheel(int32_t steps) {
    if (textual) {
        const int32_t hidden = HiddenLines();
        if (hidden == 0)
            return false;
        MoveByPlayer(GetValue() - static_cast<float>(steps) / static_cast<float>(hidden));
        return true;
    }
    MoveByPlayer(GetValue() - static_cast<float>(steps) * kWheelStep);
    return true;
}

int32_t wkSlider::LineHeight() const {
    return std::max(1, ScaledText().size + ScaledText().size / 4);
}

std::vector<std::string> wkSlider::WrappedLines() const {
    const WK_UI::Rect inner = TextArea(GetRect());
    const wkTextStyle style = ScaledText();
    return wkWrapText(GetText(), inner.width - static_cast<int32_t>(kThumbSize * Scale() / 2),
                      [&](const std::string& line) { return Context().MeasureText(line, style); });
}

WK_UI::Rect wkSlider::TextArea(const WK_UI::Rect& screen) const {
    WK_UI::Rect area = Inner(screen);
    // Text in a box keeps the same room from its top and bottom edges as from its sides; text
    // without one sits on its parent and keeps all of its height.
    const wkWindowLook& look = Look();
    const bool boxed = !look.frames[kIconNormal].empty() || (look.color >> 24) != 0 ||
                       ((look.borderColor >> 24) != 0 && look.border > 0);
    if (!boxed)
        return area;
    const int32_t pad = std::clamp(static_cast<int32_t>(std::lround(look.padding * Scale())), 0,
                                   std::max(0, screen.height / 2));
    area.y += pad;
    area.height = std::max(0, screen.height - 2 * pad);
    return area;
}

int32_t wkSlider::HiddenLines() const {
    const auto shown = static_cast<int32_t>(TextArea(GetRect()).height / LineHeight());
    return std::max(0, static_cast<int32_t>(WrappedLines().size()) - shown);
}

void wkSlider::DrawText(wkIWindowPainter& painter, const WK_UI::Rect& screen) const {
    const std::vector<std::string> lines = WrappedLines();
    const int32_t lineHeight = LineHeight();
    const auto first = static_cast<int32_t>(std::lround(GetValue() * static_cast<float>(HiddenLines())));
    const WK_UI::Rect inner = TextArea(screen);
    const uint32_t colour = Faded(IsEnabledOnScreen() ? Look().textColor : Look().disabledTextColor);
    for (int32_t line = first, y = inner.y;
         line < static_cast<int32_t>(lines.size()) && y + lineHeight <= inner.y + inner.height;
         ++line, y += lineHeight)
        painter.DrawText(lines[line], {inner.x, y, inner.width, lineHeight}, colour, ScaledText());
    if (HiddenLines() > 0) {
        const int32_t bar = std::max(2, static_cast<int32_t>(kThumbSize * Scale() / 4));
        const int32_t thumb =
            std::max(bar * 2, screen.height * (static_cast<int32_t>(lines.size()) - HiddenLines()) /
                                  static_cast<int32_t>(lines.size()));
        const auto top = static_cast<int32_t>(GetValue() * static_cast<float>(screen.height - thumb));
        painter.FillRect({screen.x + screen.width - bar, screen.y + top, bar, thumb},
                         Faded(Look().accentColor));
    }
}

void wkSlider::DrawSelf(wkIWindowPainter& painter, const WK_UI::Rect& screen) const {
    DrawBackground(painter, screen);
    if (textual)
        DrawText(painter, screen);
    else if (Look().parts.empty())
        DrawPlain(painter, screen);
    else
        DrawParts(painter, screen);
}

void wkSlider::DrawPlain(wkIWindowPainter& painter, const WK_UI::Rect& screen) const {
    const int32_t thumb = ThumbLength();
    const wkWindowLook& look = Look();
    const uint32_t thumbColour = !IsEnabledOnScreen() ? look.disabledTextColor
                                 : IsPressed()        ? look.accentColor
                                 : IsHovered()        ? look.hoverColor
                                                      : look.textColor;
    if (vertical) {
        const int32_t trackX = screen.x + screen.width / 2 - 2;
        painter.FillRect({trackX, screen.y, 4, screen.height}, Faded(look.borderColor));
        const auto top = static_cast<int32_t>(GetValue() * static_cast<float>(screen.height - thumb));
        painter.FillRect({screen.x, screen.y + top, screen.width, thumb}, Faded(thumbColour));
    } else {
        const int32_t trackY = screen.y + screen.height / 2 - 2;
        const auto left = static_cast<int32_t>(GetValue() * static_cast<float>(screen.width - thumb));
        painter.FillRect({screen.x, trackY, screen.width, 4}, Faded(look.borderColor));
        painter.FillRect({screen.x, trackY, left + thumb / 2, 4}, Faded(look.accentColor));
        painter.FillRect({screen.x + left, screen.y, thumb, screen.height}, Faded(thumbColour));
    }
}

namespace {

// The pictures' frames: texels of the picture, and layout units on screen.
constexpr int32_t kTrackTexels = 6;
constexpr int32_t kTrackUnits = 3;
constexpr int32_t kThumbTexels = 10;
constexpr int32_t kThumbUnits = 5;
constexpr int32_t kTrackWidth = 6; // layout units

} // namespace

void wkSlider::DrawParts(wkIWindowPainter& painter, const WK_UI::Rect& screen) const {
    const auto [pointerX, pointerY] = Context().GetPointer();
    const WK_UI::Rect track = Track(screen);
    const int32_t thumb = ThumbLength();
    const int32_t bar = std::max(4, static_cast<int32_t>(std::lround(kTrackWidth * Scale())));
    WK_UI::Rect thumbRect;
    if (vertical) {
        const auto top = static_cast<int32_t>(GetValue() * static_cast<float>(track.height - thumb));
        DrawPart(painter, PartImage("track"), {track.x + (track.width - bar) / 2, track.y, bar, track.height},
                 kTrackTexels, kTrackUnits);
        thumbRect = {track.x, track.y + top, track.width, thumb};
    } else {
        const auto left = static_cast<int32_t>(GetValue() * static_cast<float>(track.width - thumb));
        const WK_UI::Rect groove{track.x, track.y + (track.height - bar) / 2, track.width, bar};
        DrawPart(painter, PartImage("track"), groove, kTrackTexels, kTrackUnits);
        DrawPart(painter, PartImage("track_fill"), {groove.x, groove.y, left + thumb / 2, bar}, kTrackTexels,
                 kTrackUnits, PartTint());
        thumbRect = {track.x + left, track.y, thumb, track.height};
    }
    const bool onThumb = IsHovered() && thumbRect.Contains(pointerX, pointerY);
    DrawPart(painter, PartImage("thumb", PartState(onThumb, IsPressed() && pressedArrow == 0)), thumbRect,
             kThumbTexels, kThumbUnits);
    if (!HasArrows(screen))
        return;
    for (const int32_t direction : {-1, 1}) {
        const WK_UI::Rect arrow = ArrowRect(screen, direction);
        const bool over = IsHovered() && arrow.Contains(pointerX, pointerY);
        const char* part = direction < 0 ? "arrow_up" : "arrow_down";
        painter.DrawImage({PartImage(part, PartState(over, pressedArrow == direction)), {}}, arrow,
                          Faded(0xFFFFFFFF));
    }
}

std::shared_ptr<wkWindow> wkSlider::Clone(int32_t newId) const {
    auto copy = std::make_shared<wkSlider>(Context(), GetName(), newId);
    CopyInto(*copy);
    copy->minimum = minimum;
    copy->maximum = maximum;
    copy->position = position;
    copy->vertical = vertical;
    copy->textual = textual;
    return copy;
}
