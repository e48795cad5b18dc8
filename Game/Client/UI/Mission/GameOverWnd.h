// The end of a game: the window of the in-game layout that replaces the game view with the mission's
// result text, one of five titles by result, tutorial and multiplayer, and the buttons that fit the
// result (next mission, next through the clue screen, play again). Its buttons fire "GameOverNext",
// "GameOverReplay", "GameOverMenu" and "GameOverShowSummary", which decide where the game goes next.
//
//     gameOver.Show(flow.GetResultText().c_str(), won, flow.IsTutorial(map));
//
// GameUI owns the one instance; main thread only.
#pragma once

#include "Engine/Api/UI/IWindow.h"

namespace WK_UI {

class GameUI;

class GameOverWnd {
public:
    explicit GameOverWnd(GameUI* owner) : owner(owner) {}
    GameOverWnd(const GameOverWnd&) = delete;
    GameOverWnd& operator=(const GameOverWnd&) = delete;

    // Without a registered window the game goes back to the menu unseen.
    void Show(const char* text, bool won, bool tutorial);
    // Also hides the statistics window, shown or not.
    void Hide();

    void SetRegisteredWindow(IWindow* window) { registeredWindow = window; }
    IWindow* GetRegisteredWindow() const { return registeredWindow; }
    IWindow* GetWindow() const { return currentWindow; }
    bool IsShown() const;

private:
    IWindow* Child(const char* name) const;

    GameUI* owner;
    IWindow* registeredWindow = nullptr;
    IWindow* currentWindow = nullptr;
};

} // namespace WK_UI
