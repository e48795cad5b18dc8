// The real application on a hidden window with its main menu up, for the multiplayer dialogs and the
// lobby: the test plays the network's part by telling the session what the packets would say.
#pragma once

#include "Engine/Api/UI/IWindow.h"
#include "Tests/Game/Client/UI/MenuProgram.h"

#include <memory>
#include <string>

namespace WK_UI {
class Lobby;
class Options;
} // namespace WK_UI

namespace Tests {

class MultiplayerMenu : public MenuProgram {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartProgram()); }

    WK_UI::Options& MainMenu();
    WK_UI::Lobby& TheLobby();
    // The named window below the lobby's window or the menu's window set; fails when there is none.
    WK_UI::IWindow& LobbyControl(const std::string& name);
    WK_UI::IWindow& MenuControl(const std::string& path);
    // Fired from the window, by default the menu's window set.
    int Fire(const std::string& reaction, WK_UI::IWindow* window = nullptr);
    static bool Visible(const WK_UI::IWindow& window) {
        return window.GetProperty(WK_UI::kPropertyVisible) == 1;
    }
};

} // namespace Tests
