#include "Engine/Windows/wkProgressBar.h"

#include "Engine/Api/wkIReactionRegistry.h"
#include "Engine/Windows/wkWindowContext.h"

#include <algorithm>
#include <cmath>

wkProgressBar::wkProgressBar(wkWindowContext& context, std::string name, int32_t id)
    : wkWindow(context, std::move(name), id) {}

void wkProgressBar::SetRange(int32_t value) {
    range = std::max(1, value);
    position = std::min(position, range);
}

void wkProgressBar::SetProgress(float fraction) {
    const float clamped = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 0.0f;
    position = static_cast<int32_t>(std::lround(clamped * static_cast<float>(range)));
    SetProperty(WK_UI::kPropertyVisible, 1);
}

void wkProgressBar::RestartProgress() {
    position = 0;
    wkWindow::RestartProgress();
}

void wkProgressBar::Tick() {
    wkWindow::Tick();
    if (pull.empty() || IsDestroyed() || !GetProperty(WK_UI::kPropertyVisible))
        return;
    WK_UI::Message ask(WK_UI::kEventNone, GetId());
    const int64_t answer = std::clamp(Context().GetRegistry().Execute(pull, this, ask), 0, kPulledScale);
    position = static_cast<int32_t>(answer * range / kPulledScale);
}

void wkProgressBar::DrawSelf(wkIWindowPainter& painter, const WK_UI::Rect& screen) const {
    const int64_t filled = static_cast<int64_t>(screen.width) * position / range;
    const WK_UI::Rect bar{screen.x, screen.y, static_cast<int32_t>(filled), screen.height};
    if (!Look().parts.empty()) {
        // The slider's groove and its filled part, as tall as the bar.
        DrawPart(painter, PartImage("track"), screen, kGrooveTexels, kGrooveUnits);
        if (filled > 0)
            DrawPart(painter, PartImage("track_fill"), bar, kGrooveTexels, kGrooveUnits, PartTint());
    } else {
        DrawBackground(painter, screen);
        if (filled > 0)
            painter.FillRect(bar, Faded(Look().accentColor));
    }
    DrawPicture(painter, screen);
    DrawLabel(painter, screen, GetText());
}

std::shared_ptr<wkWindow> wkProgressBar::Clone(int32_t newId) const {
    auto copy = std::make_shared<wkProgressBar>(Context(), GetName(), newId);
    CopyInto(*copy);
    copy->range = range;
    copy->position = position;
    copy->pull = pull;
    return copy;
}
