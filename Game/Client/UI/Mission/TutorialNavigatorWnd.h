// The panel of a tutorial mission with which the player skips to the next mission, leaves the tutorial
// or starts the mission again ("TutorialNavigatorNext", "...Close", "...Reload", each asked first). It
// shows from the game start of a tutorial mission until one of those choices; its "NextTutorialButton"
// is off in the last tutorial mission. GameUI makes one per loaded map; main thread only.
#pragma once

#include "Engine/Api/UI/IWindow.h"

namespace WK_UI {

class TutorialNavigatorWnd {
public:
    TutorialNavigatorWnd() = default;
    TutorialNavigatorWnd(const TutorialNavigatorWnd&) = delete;
    TutorialNavigatorWnd& operator=(const TutorialNavigatorWnd&) = delete;

    // Binds the layout's window and applies the visible field to it. Null does nothing.
    void Register(IWindow* window);
    // Applies the visible field and the next button's rule to the current window, when there is one.
    void Update();
    // Sets the visible field and applies it.
    void SetVisible(bool show);

    bool IsVisible() const { return visible; }
    IWindow* GetWindow() const { return currentWindow; }

private:
    IWindow* registeredWindow = nullptr;
    IWindow* currentWindow = nullptr;
    bool visible = false;
};

} // namespace WK_UI
