#include "Game/Client/UI/Core/MultiplayerReactions.h"

#include "Engine/Api/UI/IWindow.h"
#include "Engine/Api/wkICore.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clConnectionManager.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Menu/Lobby.h"
#include "Game/Client/UI/Menu/Options.h"

namespace WK_UI {

namespace {

constexpr uint8_t kGoodSide = 1;
constexpr uint8_t kEvilSide = 2;
constexpr uint8_t kEitherSide = 3;
// A record's slot id that stands for no player.
constexpr uint8_t kNoSlot = 255;

GameUI* Interface() {
    return g_main ? g_main->GetGameUI() : nullptr;
}

Options* MainMenu() {
    GameUI* ui = Interface();
    return ui ? ui->GetOptions() : nullptr;
}

Lobby* TheLobby() {
    Options* menu = MainMenu();
    return menu ? menu->GetLobby() : nullptr;
}

// The (k)-th occupied slot of the session, in slot order.
const clPlayerInfo* OccupiedSlot(const clClientHandler& session, int k) {
    for (uint32_t slot = 0; slot < clClientHandler::kPlayerSlots; ++slot) {
        const clPlayerInfo* player = session.FindPlayer(static_cast<uint8_t>(slot));
        if (player && k-- == 0)
            return player;
    }
    return nullptr;
}

} // namespace

int clLobbyIsEverybodyReady::Execute(IWindow&, Message&) {
    const Lobby* lobby = TheLobby();
    const clClientHandler* session = g_main ? g_main->GetClientHandler() : nullptr;
    if (!lobby || !lobby->IsHosting() || !session)
        return 0;
    const int count = session->GetPlayerCount();
    bool ready = count > 0;
    int good = 0;
    int evil = 0;
    for (int k = count - 1; k >= 0; --k) {
        const clPlayerInfo* slot = OccupiedSlot(*session, k);
        if (!slot || slot->slotId == kNoSlot)
            continue;
        const clPlayerInfo* player = session->FindPlayer(slot->slotId);
        const uint8_t side = player ? player->side : 0;
        if (side == kGoodSide)
            ++good;
        else if (side == kEvilSide)
            ++evil;
        else if (side == 0)
            continue;
        if ((player && !player->IsReady()) || side == kEitherSide) {
            ready = false;
            break;
        }
    }
    if (good == 0 || good > lobby->CountMapStartsOfSide(kGoodSide))
        return 0;
    if (evil == 0 || evil > lobby->CountMapStartsOfSide(kEvilSide))
        return 0;
    return ready ? 1 : 0;
}

int clDisconnect::Execute(IWindow&, Message&) {
    clConnectionManager* connections = g_main ? g_main->GetConnectionManager() : nullptr;
    const Lobby* lobby = TheLobby();
    if (connections) {
        // The server goes before the listener it polls, and both before the host's own client.
        if (lobby && lobby->IsHosting())
            connections->TearDown();
        else
            connections->Disconnect();
    }
    if (g_core)
        g_core->Reset();
    return 1;
}

} // namespace WK_UI
