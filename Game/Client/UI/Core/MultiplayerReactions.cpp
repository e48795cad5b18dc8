/*
 * Runs the menu's multiplayer actions on the objects reached through g_main. Hosting and joining
 * share one path: set the loading layout, call StartGame, then bring back the menu with a cleared
 * lobby. The readiness test only reads the lobby and the session, while leaving closes the
 * connections before it resets the engine core. The version check keeps the found address in the
 * reaction object between two firings, first from the button and then from the message box.
 */
#include "Game/Client/UI/Core/MultiplayerReactions.h"

#include "Engine/Api/UI/IWindow.h"
#include "Engine/Api/wkICore.h"
#include "Game/Client/App/LoadingScreen.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clConnectionManager.h"
#include "Game/Client/Net/clPatchInfo.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Dialogs/JoinDlg.h"
#include "Game/Client/UI/Menu/Lobby.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Platform/Sleep.h"
#include "Platform/WebLink.h"

namespace WK_UI {

namespace {

constexpr const char* kMultiplayerScreen = "LoadingScreens/multiplayer.xml";
constexpr uint8_t kGoodSide = 1;
constexpr uint8_t kEvilSide = 2;
// A player still on this value has not settled on a side, and the readiness test then fails.
constexpr uint8_t kEitherSide = 3;
// A record's slot id that stands for no player.
constexpr uint8_t kNoSlot = 255;

// Null before g_main exists. MainMenu and TheLobby build on it and pass the null on, so their
// callers need one test only.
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

void SetLoadingLayout() {
    GameUI* ui = Interface();
    if (LoadingScreen* screen = ui ? ui->GetLoadingScreen() : nullptr)
        screen->SetLayout(kMultiplayerScreen);
}

// After a connection attempt, the player is in the menu again, which shows the lobby with it.
void BackToMenuWithLobby() {
    // Runs after a failed StartGame as well as a successful one, so no path leaves the loading
    // screen up. Each step is skipped if its object is missing.
    GameUI* ui = Interface();
    if (LoadingScreen* screen = ui ? ui->GetLoadingScreen() : nullptr)
        screen->Hide();
    if (Options* menu = MainMenu())
        menu->Show();
    SetLoadingLayout();
    if (Lobby* lobby = TheLobby())
        lobby->Clear();
}

void ShowBox(const std::string& text, const std::string& ok, const std::string& cancel) {
    if (GameUI* ui = Interface())
        ui->ShowMessageBox(text, ok, cancel);
}

// The (k)-th occupied slot of the session, in slot order.
const clPlayerInfo* OccupiedSlot(const clClientHandler& session, int k) {
    // Empty slots do not count, because k is lowered only when a player was found. With slots 0, 2
    // and 5 occupied, k = 1 passes slot 0 and returns slot 2; k = 3 returns null.
    for (uint32_t slot = 0; slot < clClientHandler::kPlayerSlots; ++slot) {
        const clPlayerInfo* player = session.FindPlayer(static_cast<uint8_t>(slot));
        if (player && k-- == 0)
            return player;
    }
    return nullptr;
}

} // namespace

// The name of the message's window tells the two uses apart: the check button starts a check, any
// other source opens the address already found.
int clCheckForPatch::Execute(IWindow&, Message& message) {
    const IWindow* source = message.GetWindow();
    if (source && source->GetName() == kCheckButton) {
        clPatchInfo check;
        if (!check.Start())
            return 1;
        // The call stays here until the check is done, sleeping between the polls.
        while (!check.IsDone())
            Platform::Sleep(1);
        if (check.IsFound()) {
            patchLocation = check.GetUrl();
            // The reaction's own name goes in as the OK event, so that OK fires this reaction
            // again, this time with a source other than the check button.
            ShowBox("New Patch Available on " + patchLocation + "\nGo to this Location Now?", name, "Cancel");
        } else {
            ShowBox("You Currently Have the Latest Version.", "MessageBox.Dummy", "");
        }
        return 1;
    }
    // Without a found address there is nothing to open, and the program is not asked to quit.
    if (patchLocation.empty())
        return 1;
    // Only a web address is opened, and as one argument of the desktop's opener.
    Platform::OpenWebLink(patchLocation);
    if (Options* menu = MainMenu())
        menu->SetQuitRequested(true);
    // Emptied so that another firing neither opens the address again nor asks to quit again.
    patchLocation.clear();
    return 1;
}

int clLoadNStartMultiPlayer::Execute(IWindow&, Message&) {
    SetLoadingLayout();
    if (g_main)
        g_main->StartGame(false, clMain::GameHosted, "");
    BackToMenuWithLobby();
    return 1;
}

int clStartNetworkClient::Execute(IWindow&, Message&) {
    SetLoadingLayout();
    Options* menu = MainMenu();
    JoinDlg* join = menu ? menu->GetJoinDlg() : nullptr;
    // Empty when there is no join dialog. StripPort changes the string in place, so it must run
    // before StartGame reads it.
    std::string address = join ? join->GetSelectedServer() : std::string();
    JoinDlg::StripPort(address);
    const bool ok = g_main && g_main->StartGame(false, clMain::GameJoined, address);
    // The menu comes back whether or not the connection was made; the failure box follows, once
    // the loading screen is hidden.
    BackToMenuWithLobby();
    if (!ok)
        ShowBox("Failed to connect to server.", "LobbyCancel", "");
    return 1;
}

// With two good players and one evil, all ready, on a map with two starts for each side, the
// answer is 1. A third good player makes it 0.
int clLobbyIsEverybodyReady::Execute(IWindow&, Message&) {
    const Lobby* lobby = TheLobby();
    const clClientHandler* session = g_main ? g_main->GetClientHandler() : nullptr;
    if (!lobby || !lobby->IsHosting() || !session)
        return 0;
    const int count = session->GetPlayerCount();
    // An empty session is never ready.
    bool ready = count > 0;
    int good = 0;
    int evil = 0;
    for (int k = count - 1; k >= 0; --k) {
        const clPlayerInfo* slot = OccupiedSlot(*session, k);
        if (!slot || slot->slotId == kNoSlot)
            continue;
        const clPlayerInfo* player = session->FindPlayer(slot->slotId);
        // A player without a side counts as 0 and is skipped below, so it neither fills a start
        // nor holds up the game by not being ready.
        const uint8_t side = player ? player->side : 0;
        if (side == kGoodSide)
            ++good;
        else if (side == kEvilSide)
            ++evil;
        else if (side == 0)
            continue;
        if ((player && !player->IsReady()) || side == kEitherSide) {
            ready = false;
            // The counts may be incomplete after this, which does no harm: with ready false every
            // return below gives 0.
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
    // Comes after the connections are closed, and runs even when there is no connection manager.
    if (g_core)
        g_core->Reset();
    return 1;
}

} // namespace WK_UI
