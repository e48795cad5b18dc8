/*
 * Places a tooltip window beside the pointer, driven by four reactions that the constructor
 * registers. Register stores the window and hides it, and until then Show and Hide change nothing.
 * Move works only while the window is visible, so Show has to come before it.
 */
#include "Game/Client/UI/Hud/FloatingTooltip.h"

#include "Engine/Api/UI/HandlerDelegates.h"
#include "Engine/Api/UI/IWindow.h"
#include "Engine/Api/UI/Message.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Game/Client/App/WinMain.h"
#include "Stockpile/CfgVar.h"

namespace WK_UI {

namespace {

constexpr uint32_t kCoordinateBits = 16;
constexpr uint32_t kCoordinateMask = 0xFFFF;

void SetVisible(IWindow* window, bool visible) {
    if (window)
        window->SetProperty(kPropertyVisible, visible ? 1 : 0);
}

} // namespace

FloatingTooltip::FloatingTooltip() : screenWidth(Cfg::FindVar<unsigned>("r_width")) {
    wkIReactionRegistry& registry = *g_core->GetReactionRegistry();
    registry.Register(new StdHandlerDelegate<FloatingTooltip>("FloatingTooltip.Register", this,
                                                              &FloatingTooltip::Register));
    registry.Register(
        new NoparamsHandlerDelegate<FloatingTooltip>("FloatingTooltip.Show", this, &FloatingTooltip::Show));
    registry.Register(
        new NoparamsHandlerDelegate<FloatingTooltip>("FloatingTooltip.Hide", this, &FloatingTooltip::Hide));
    registry.Register(
        new StdHandlerDelegate<FloatingTooltip>("FloatingTooltip.Move", this, &FloatingTooltip::Move));
}

int FloatingTooltip::Register(IWindow& window, Message&) {
    tooltip = &window;
    SetVisible(tooltip, false);
    return 1;
}

int FloatingTooltip::Show() {
    SetVisible(tooltip, true);
    return 1;
}

int FloatingTooltip::Hide() {
    SetVisible(tooltip, false);
    return 1;
}

int FloatingTooltip::Move(IWindow&, Message& message) {
    if (!tooltip || !tooltip->GetProperty(kPropertyVisible))
        return 0;
    // The value is made unsigned so that the shift brings in zeros: 13107500 is 200 * 65536 + 300,
    // which gives x 300 and y 200.
    const auto pointer = static_cast<uint32_t>(message.param3);
    const auto x = static_cast<int32_t>(pointer & kCoordinateMask);
    const auto y = static_cast<int32_t>(pointer >> kCoordinateBits);
    Rect rect = tooltip->GetScreenRect();
    // At y 200 a tooltip 40 high gets top 155. At y 30 the result is -15, so it goes below the
    // pointer, to 55.
    int32_t top = y - gap - rect.height;
    if (top < 0)
        top = y + gap + kPointerHeight;
    int32_t left = x;
    if (screenWidth) {
        const auto width = static_cast<int32_t>(screenWidth->Value());
        // On a screen 1024 wide, a tooltip 120 wide at x 1000 moves left to 904.
        if (left + rect.width > width)
            left = width - rect.width;
    }
    // Comes after the right edge, because a tooltip wider than the screen gets a negative left
    // there; its left edge then wins.
    if (left < 0)
        left = 0;
    // The sums above are in screen coordinates, while SetRect takes them relative to the parent:
    // under a parent at 100, 50 the point 904, 155 becomes 804, 105.
    if (const IWindow* parent = tooltip->GetParent()) {
        const Rect origin = parent->GetScreenRect();
        left -= origin.x;
        top -= origin.y;
    }
    tooltip->SetRect({left, top, rect.width, rect.height});
    return 1;
}

} // namespace WK_UI
