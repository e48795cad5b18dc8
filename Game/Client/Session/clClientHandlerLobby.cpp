// What the session tells the multiplayer lobby: its players as their records change, the map of the
// game and the chat lines that come in before the level starts.
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Menu/Lobby.h"
#include "Game/Client/UI/Menu/Options.h"

namespace {

constexpr uint8_t kGoodSide = 1;

WK_UI::Lobby* TheLobby() {
    WK_UI::GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    WK_UI::Options* menu = ui ? ui->GetOptions() : nullptr;
    return menu ? menu->GetLobby() : nullptr;
}

} // namespace

void clClientHandler::TellLobbyPlayer(const clPlayerInfo& player) const {
    if (WK_UI::Lobby* lobby = TheLobby())
        lobby->UpdatePlayer(player.slotId, player.name.c_str(), player.side == kGoodSide, player.IsReady());
}

void clClientHandler::TellLobbyPlayerLeft(uint8_t slot) const {
    if (WK_UI::Lobby* lobby = TheLobby())
        lobby->RemovePlayer(slot);
}

void clClientHandler::ShowLobbyMap(const std::string& mapFileName) {
    if (WK_UI::Lobby* lobby = TheLobby()) {
        lobby->SetMap(mapFileName);
        lobby->ShowMapInfo();
    }
}

void clClientHandler::AddLobbyChatLine(const std::string& sender, const std::string& text) {
    if (WK_UI::Lobby* lobby = TheLobby())
        lobby->AppendChatLine(sender, text);
}
