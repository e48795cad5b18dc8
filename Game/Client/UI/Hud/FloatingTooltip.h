// A layout's tooltip window that floats just above the pointer and stays on the screen. It has no
// layout of its own: the layout registers its tooltip window and drives it through "FloatingTooltip.
// Register", ".Show", ".Hide" and ".Move". GameUI makes one at its start and again at every map load.
#pragma once

#include <cstdint>

namespace Cfg {
template <typename T>
class Var;
}

namespace WK_UI {

class IWindow;
struct Message;

class FloatingTooltip {
public:
    // Pixels between the pointer and the tooltip's bottom edge.
    static constexpr int32_t kGap = 5;
    // Below the pointer the tooltip also clears the pointer's own picture.
    static constexpr int32_t kPointerHeight = 20;

    FloatingTooltip();
    FloatingTooltip(const FloatingTooltip&) = delete;
    FloatingTooltip& operator=(const FloatingTooltip&) = delete;

    int Register(IWindow& window, Message& message);
    int Show();
    int Hide();
    // The pointer comes in the message's third parameter, x in the low and y in the high 16 bits.
    // 0 without a tooltip, or while it is hidden.
    int Move(IWindow& window, Message& message);

    IWindow* GetTooltip() const { return tooltip; }

private:
    IWindow* tooltip = nullptr;
    int32_t gap = kGap;
    // The screen width in pixels; null when the setting is not registered.
    const Cfg::Var<unsigned>* screenWidth = nullptr;
};

} // namespace WK_UI
