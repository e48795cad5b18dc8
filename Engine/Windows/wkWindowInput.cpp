// The plain window's part in the player's input: buttons press, hold and click.
#include "Engine/Api/wkIWindowManager.h"
#include "Engine/Windows/wkWindow.h"
#include "Engine/Windows/wkWindowContext.h"

void wkWindow::OnPress(int32_t button, int32_t, int32_t) {
    if (button == kMousePrimary && IsClickable())
        pressed = true;
}

void wkWindow::OnDrag(int32_t, int32_t) {}

void wkWindow::OnRelease(int32_t button, int32_t, int32_t, bool inside) {
    if (button == kMouseSecondary) {
        if (inside)
            Fire(WK_UI::kEventSecondaryClick);
        return;
    }
    const bool wasPressed = pressed;
    pressed = false;
    if (!inside || !wasPressed)
        return;
    // A reaction to the click may unload this window's layout: the activation then goes nowhere.
    auto keep = shared_from_this();
    Fire(WK_UI::kEventClick);
    if (!destroyed)
        Fire(WK_UI::kEventActivated);
}

void wkWindow::OnDoubleClick(int32_t button) {
    Fire(button == kMouseSecondary ? WK_UI::kEventSecondaryDoubleClick : WK_UI::kEventDoubleClick);
}

bool wkWindow::OnWheel(int32_t) {
    return false;
}

bool wkWindow::OnKeyInput(int32_t, bool, bool) {
    return false;
}

bool wkWindow::OnTextInput(const std::string&) {
    return false;
}
