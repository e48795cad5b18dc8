// Look-ups in the head-up display that the game fixtures of the interface tests share: a missing
// control fails the test rather than being skipped.
#pragma once

#include "Engine/Api/UI/IWindow.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"

#include <stdexcept>
#include <string>

namespace Tests {

inline WK_UI::IWindow& HudControl(const WK_UI::GameUI& ui, const std::string& name) {
    WK_UI::IWindow* found = ui.GetMainWindow()->GetWindow()->FindChild(name);
    if (!found)
        throw std::runtime_error("the head-up display has no " + name);
    return *found;
}

// Visible with every window around it, and enabled: a player can click it.
inline bool ShownAndEnabled(const WK_UI::IWindow& window) {
    for (const WK_UI::IWindow* at = &window; at; at = at->GetParent())
        if (at->GetProperty(WK_UI::kPropertyVisible) != 1)
            return false;
    return window.GetProperty(WK_UI::kPropertyEnabled) == 1;
}

} // namespace Tests
