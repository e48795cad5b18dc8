/*
 * Shows one help highlight at a time and lets it pulse until its time runs out. Register collects
 * the highlight windows by id, Show picks one and stamps its start, and Update, called repeatedly,
 * derives colour and expiry from the time since that stamp.
 */
#include "Game/Client/UI/Mission/UIHelp.h"

#include "Game/Client/UI/Mission/MissionContext.h"
#include "Game/Common/Util/kaFloatToInt.h"

#include <cmath>

namespace WK_UI {

using namespace Mission;

namespace {

constexpr double kMsPerSecond = 1000.0;
constexpr float kPulseOffset = 0.5f;
constexpr float kPulseScale = 255.0f;
constexpr uint32_t kWhite = 0x00FFFFFF;

} // namespace

void UIHelp::Register(IWindow* window) {
    if (!window)
        return;
    registeredWindow = window;
    highlights.clear();
    // A slot whose child is missing is stored with a null window, which Show and Update pass over.
    for (int32_t slot = 0; slot < kSlots; ++slot)
        highlights[slot] = {window->GetChildById(kFirstId + slot), kTimeoutMs, false, 0};
}

void UIHelp::Show(int32_t slot) {
    if (registeredWindow) {
        currentWindow = registeredWindow;
        SetVisible(currentWindow, true);
        for (auto& [at, highlight] : highlights) {
            if (!highlight.window)
                continue;
            // A slot that is not in the map matches nothing, so all highlights go off.
            const bool chosen = at == slot;
            highlight.active = chosen;
            if (chosen)
                highlight.shownAt = NowMs();
            SetVisible(highlight.window, chosen);
        }
    }
    if (currentWindow)
        currentWindow->SetPriority(0);
}

void UIHelp::HideAll() {
    for (auto& [slot, highlight] : highlights)
        SetVisible(highlight.window, false);
    SetVisible(currentWindow, false);
}

void UIHelp::Update() {
    const uint32_t now = NowMs();
    for (auto& [slot, highlight] : highlights) {
        if (!highlight.active)
            continue;
        // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 it gives
        // 32.
        const uint32_t age = now - highlight.shownAt;
        if (age > highlight.timeout) {
            highlight.active = false;
            SetVisible(highlight.window, false);
            continue;
        }
        if (!highlight.window)
            continue;
        const auto seconds = static_cast<float>(static_cast<double>(age) / kMsPerSecond);
        // Seconds serve as radians, so one pulse takes about 6.28 seconds.
        const float pulse = std::cos(seconds);
        // Only the low byte reaches the alpha, so the pulse wraps past its ends.
        const auto level = static_cast<uint64_t>(kaFloatToInt<int64_t>((pulse + kPulseOffset) * kPulseScale));
        // At age 0 the level is 1.5 * 255, cut to 382 or 0x17E; the shift and the cast keep 0x7E
        // as alpha over white.
        highlight.window->SetColor(static_cast<uint32_t>(level << 24) | kWhite);
    }
}

} // namespace WK_UI
