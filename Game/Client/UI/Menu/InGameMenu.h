// The menu that the player opens during a game: save, load, the options and the way back to the main
// menu. The main in-game window owns it, hands it the window of "in-game_menu.xml" and shows it at the
// game start with its panels hidden; the same window is then the main-menu manager's window set, so its
// panels switch with the menu's fades. Opening it in a single-player game (or a replay) pauses the game
// and closing it resumes it; in a multiplayer game it does not pause, offers no saving or loading and
// shows a pause button instead:
//
//     <button name="Resume" onClick="SwitchInGameMenu"/>
//     <button name="PauseButton" onClick="InGame2Pause"/>
//
// Main thread only.
#pragma once

#include "Engine/Api/UI/IWindow.h"

#include <memory>

namespace WK_UI {

class InGameMenu {
public:
    // Registers "InGame2Pause". Needs g_core.
    InGameMenu();
    // Unloads the window, which the main-menu manager no longer holds by then.
    ~InGameMenu();
    InGameMenu(const InGameMenu&) = delete;
    InGameMenu& operator=(const InGameMenu&) = delete;

    void SetWindow(std::shared_ptr<IWindow> menuWindow) { window = std::move(menuWindow); }
    // Opens (true) or closes (false) the menu; nothing without a window.
    void Show(bool show);
    // Closes without touching the game speed.
    void Hide();
    // Hides every child of the window but "AlwaysOnTop".
    void HidePanels();
    // "InGame2Pause": asks the server to toggle its pause; 1.
    int RequestPause();

    const std::shared_ptr<IWindow>& GetWindow() const { return window; }
    // The main in-game window's menu while a game runs; null otherwise.
    static InGameMenu* Current();
    bool IsShown() const { return shown; }
    double GetSavedSpeed() const { return savedSpeed; }

private:
    void Open();
    void Close();

    std::shared_ptr<IWindow> window;
    bool shown = false;
    // The game speed when the menu was opened.
    double savedSpeed = 1.0;
};

} // namespace WK_UI
