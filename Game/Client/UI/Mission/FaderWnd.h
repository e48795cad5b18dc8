// The window of the in-game layout that is on screen exactly while the screen fade of a transition
// runs: it fades in with its start effect and goes with its stop effect. The layout binds it through
// "RegisterFaderWindow". GameUI makes one per loaded map, and each registers the name again; the
// registration of a fader that is gone answers 0 and touches nothing.
#pragma once

#include "Engine/Api/UI/IWindow.h"

#include <memory>

namespace WK_UI {

class FaderWnd {
public:
    // Registers "RegisterFaderWindow". Needs g_core.
    FaderWnd();
    ~FaderWnd();
    FaderWnd(const FaderWnd&) = delete;
    FaderWnd& operator=(const FaderWnd&) = delete;

    int Register(IWindow& source, Message& message);
    // Per frame.
    void Update();

    IWindow* GetWindow() const { return window; }

private:
    IWindow* window = nullptr;
    // Held while this fader lives; its registration looks here before it runs.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace WK_UI
