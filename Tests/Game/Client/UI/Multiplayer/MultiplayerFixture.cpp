/*
 * Gives the multiplayer tests direct references to the application's menu, its lobby and their
 * named controls, and fires interface reactions without a click. The lookups throw instead of
 * returning null, so a test can use the result at once.
 */
#include "MultiplayerFixture.h"

#include "Engine/Api/wkIReactionRegistry.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Menu/Lobby.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Stockpile/Folders.h"
#include "Tests/Engine/Graphics/VirtualDisplay.h"

#include <stdexcept>

namespace Tests {

WK_UI::Options& MultiplayerMenu::MainMenu() {
    return *application->GetGameUI()->GetOptions();
}

WK_UI::Lobby& MultiplayerMenu::TheLobby() {
    return *MainMenu().GetLobby();
}

WK_UI::IWindow& MultiplayerMenu::LobbyControl(const std::string& name) {
    WK_UI::IWindow* window = TheLobby().GetWindow();
    // A lobby that has no window yet ends in the same exception as an unknown name.
    WK_UI::IWindow* found = window ? window->FindChild(name) : nullptr;
    if (!found)
        throw std::runtime_error("no lobby window " + name);
    return *found;
}

WK_UI::IWindow& MultiplayerMenu::MenuControl(const std::string& path) {
    WK_UI::IWindow* found = MainMenu().GetWindowSet()->FindChild(path);
    if (!found)
        throw std::runtime_error("no menu window " + path);
    return *found;
}

int MultiplayerMenu::Fire(const std::string& reaction, WK_UI::IWindow* window) {
    // The message carries the same window that Execute receives, so a reaction may read either.
    if (!window)
        window = MainMenu().GetWindowSet();
    WK_UI::Message message;
    message.SetWindow(window);
    return core->GetReactionRegistry()->Execute(reaction, window, message);
}

} // namespace Tests
