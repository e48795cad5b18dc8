/*
 * Opens and closes the menu over a running game and pauses the game behind it when it is not
 * multiplayer. Open remembers the game speed, and Close uses it to decide whether to resume, so
 * the two belong together as a pair. A replay is paused through the local game speed, a played
 * game by a request to the server. The window is not loaded here, and without one Show, Hide and
 * HidePanels do nothing.
 */
#include "Game/Client/UI/Menu/InGameMenu.h"

#include "Engine/Api/UI/HandlerDelegates.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Engine/Api/wkIWindowLoader.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Net/clConnectionManager.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/UI/Menu/Options.h"

namespace WK_UI {

namespace {

// The pause that the server announces to the players; the server toggles it.
constexpr uint8_t kAnnouncedPause = 0;

clClientNet* Network() {
    clConnectionManager* connections = g_main ? g_main->GetConnectionManager() : nullptr;
    return connections ? connections->GetNetworkClient() : nullptr;
}

bool IsReplay() {
    const clClientNet* net = Network();
    return net && net->IsReplayMode();
}

// Hosted and joined games; a replay counts as single player here.
bool IsMultiplayer() {
    return g_main && g_main->IsMultiplayerGame();
}

void SetEnabled(IWindow* control, bool enabled) {
    if (control)
        control->SetProperty(kPropertyEnabled, enabled ? 1 : 0);
}

void SetVisible(IWindow* control, bool visible) {
    if (control)
        control->SetProperty(kPropertyVisible, visible ? 1 : 0);
}

// Pauses, or resumes, the game: a replay's speed is the program's own, a played game's the server's.
void SetPaused(double resumeSpeed, bool pause) {
    if (IsReplay()) {
        g_main->SetGameSpeed(pause ? 0.0 : resumeSpeed);
        return;
    }
    // The same request pauses and resumes, so the pause argument has no effect on this path. The
    // calls must alternate, or the game ends up in the opposite state.
    if (clClientNet* net = Network())
        net->SendPauseRequest(kAnnouncedPause);
}

} // namespace

InGameMenu::InGameMenu() {
    g_core->GetReactionRegistry()->Register(
        new NoparamsHandlerDelegate<InGameMenu>("InGame2Pause", this, &InGameMenu::RequestPause));
}

InGameMenu::~InGameMenu() {
    if (window)
        g_core->GetWindowUnloader()->Unload(window);
}

// The menu belongs to the main in-game window; the answer is null when any link of the chain is
// absent.
InGameMenu* InGameMenu::Current() {
    GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    MainIngameWnd* display = ui ? ui->GetMainWindow() : nullptr;
    return display ? display->GetInGameMenu() : nullptr;
}

void InGameMenu::Show(bool show) {
    if (!window)
        return;
    if (show)
        Open();
    else
        Close();
}

void InGameMenu::Open() {
    const bool multiplayer = IsMultiplayer();
    SetEnabled(window->FindChild("SaveGameButton"), !multiplayer);
    SetEnabled(window->FindChild("LoadGameButton"), !multiplayer);
    SetVisible(window->FindChild("PauseButton"), multiplayer);
    // Kept before the pause below, so that closing a replay's menu finds the speed it had.
    savedSpeed = g_main ? g_main->GetGameSpeed() : 1.0;
    // A game that already stands still is not paused again: for a played game a second request
    // would set it going. A replay at speed 2.0 is set to 0.0 here and back to 2.0 by Close.
    if (!multiplayer && savedSpeed > 0.0)
        SetPaused(savedSpeed, true);
    if (g_main)
        g_main->SetRenderer(clMain::RendererInterface, "");
    g_core->GetWindowManager()->Show(window);
    shown = true;
}

void InGameMenu::Close() {
    // Tests the same conditions as Open, so a game that was paused before the menu opened stays
    // paused.
    if (!IsMultiplayer() && savedSpeed > 0.0)
        SetPaused(savedSpeed, false);
    if (g_main)
        g_main->SetRenderer(clMain::RendererGame, "");
    g_core->GetWindowManager()->Hide(window.get());
    shown = false;
}

// Unlike Close this leaves the pause and the game speed as they are; it only takes the menu away
// and returns to the game's renderer.
void InGameMenu::Hide() {
    if (!window)
        return;
    shown = false;
    if (g_main)
        g_main->SetRenderer(clMain::RendererGame, "");
    g_core->GetWindowManager()->Hide(window.get());
}

void InGameMenu::HidePanels() {
    if (!window)
        return;
    // Only direct children are hidden, and the one named Options::kAlwaysOnTop is spared. The menu
    // window itself stays as it is.
    for (uint32_t i = 0; i < window->GetChildCount(); ++i) {
        IWindow* child = window->GetChild(i);
        if (child && child->GetName() != Options::kAlwaysOnTop)
            child->SetProperty(kPropertyVisible, 0);
    }
}

int InGameMenu::RequestPause() {
    // Sent whatever the kind of game, with no check for a replay. Without a network client nothing
    // is sent, and the answer is still 1.
    if (clClientNet* net = Network())
        net->SendPauseRequest(kAnnouncedPause);
    return 1;
}

} // namespace WK_UI
