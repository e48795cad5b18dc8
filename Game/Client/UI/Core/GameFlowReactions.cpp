/*
 * Carries out the reactions that menu layouts fire by name, by passing each request on to the
 * screen objects or by changing window properties directly. The reactions keep no state of their
 * own: they reach the menu and the options dialog through g_main and its GameUI at every call, and
 * do nothing when one is missing. The two mission starts share one helper, which differs by
 * loading screen and entry getter. A fade relies on the menu's own record of its windows, which a
 * separate reaction captures.
 */
#include "Game/Client/UI/Core/GameFlowReactions.h"

#include "Engine/Api/UI/IWindow.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/App/LoadingScreen.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Catalogues/kaMissionsFlowManager.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Menu/InGameMenu.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Game/Client/UI/Menu/wkOptionsDlg.h"

namespace WK_UI {

namespace {

// Null before g_main or its GameUI exists, so callers must test the result.
wkOptionsDlg* OptionsDialog() {
    GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    return ui ? ui->GetOptionsDlg() : nullptr;
}

Options* MainMenu() {
    GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    return ui ? ui->GetOptions() : nullptr;
}

// The panel of the menu that holds the window: the window set's child on the way up.
IWindow* PanelOf(IWindow* window, const IWindow* windowSet) {
    // A window without a parent cannot lie inside a panel, so there is nothing to climb.
    if (!window || !window->GetParent())
        return nullptr;
    IWindow* at = window->GetParent();
    // Stops one level below the window set. With set > panel > frame > button, the climb starts at
    // frame and ends at panel.
    while (at->GetParent() && at->GetParent() != windowSet)
        at = at->GetParent();
    // The climb starts at the parent, so a direct child of a topmost window set stops on the set
    // itself, which is no panel.
    return at == windowSet ? nullptr : at;
}

// The single-player start of a mission of the flow, on its loading screen.
void StartMission(const char* loadingScreen, std::string (kaMissionsFlowManager::*entry)() const) {
    if (!g_main)
        return;
    GameUI* ui = g_main->GetGameUI();
    // Layout and map name are both set before StartGame, which receives neither as an argument.
    if (LoadingScreen* screen = ui ? ui->GetLoadingScreen() : nullptr)
        screen->SetLayout(loadingScreen);
    const kaMissionsFlowManager* flow = g_main->GetMissionsFlow();
    clClientHandler* session = g_main->GetClientHandler();
    // The member pointer picks which entry of the flow is asked for its map file.
    if (flow && session)
        session->SetMapFileName((flow->*entry)());
    g_main->StartGame(false, clMain::GameSinglePlayer, "");
}

} // namespace

int clExitGame::Execute(IWindow&, Message&) {
    if (Options* menu = MainMenu()) {
        menu->Hide();
        // Only a request is recorded here; the reaction itself returns normally.
        menu->SetQuitRequested(true);
    }
    return 1;
}

int clStartFadeTransition::Execute(IWindow& window, Message& message) {
    window.RestoreDefaultIcon();
    // The panel is sought from the message's window, while the icon reset above applies to the
    // firing window.
    if (Options* menu = MainMenu())
        menu->StartFadeTransition(PanelOf(message.GetWindow(), menu->GetWindowSet()));
    if (IWindow* tooltip = g_core->GetWindowManager()->GetTooltipWindow())
        tooltip->SetProperty(kPropertyVisible, 0);
    return 1;
}

int clCaptureCurrentWindows::Execute(IWindow&, Message&) {
    if (Options* menu = MainMenu())
        menu->CaptureCurrentWindows();
    return 1;
}

int clLoadNStartSinglePlayer::Execute(IWindow&, Message&) {
    StartMission("LoadingScreens/storyline.xml", &kaMissionsFlowManager::GetStorylineEntry);
    return 1;
}

int clLoadNStartTutorial::Execute(IWindow&, Message&) {
    StartMission("LoadingScreens/tutorial.xml", &kaMissionsFlowManager::GetTutorialEntry);
    return 1;
}

int clHideMe::Execute(IWindow& window, Message&) {
    window.SetProperty(kPropertyVisible, 0);
    return 1;
}

int clHideParent::Execute(IWindow& window, Message&) {
    if (IWindow* parent = window.GetParent())
        parent->SetProperty(kPropertyVisible, 0);
    return 1;
}

int clShowInGameMenu::Execute(IWindow&, Message&) {
    // Without a current in-game menu the reaction has no effect.
    if (InGameMenu* menu = InGameMenu::Current())
        menu->Show(!menu->IsShown());
    return 1;
}

int clRegisterOptionsDlg::Execute(IWindow& window, Message&) {
    if (wkOptionsDlg* dialog = OptionsDialog())
        dialog->Register(&window);
    return 1;
}

int clReloadOptions::Execute(IWindow&, Message&) {
    if (wkOptionsDlg* dialog = OptionsDialog())
        dialog->Reload();
    return 1;
}

int clDropdown::Execute(IWindow& window, Message&) {
    IWindow* parent = window.GetParent();
    if (!parent)
        return 1;
    for (uint32_t i = 0; i < parent->GetChildCount(); ++i) {
        IWindow* child = parent->GetChild(i);
        // Skips the button itself, compared by id, and siblings already on screen. Among button,
        // shown label and hidden list, the list is opened.
        if (!child || child->GetId() == window.GetId() || child->GetProperty(kPropertyVisible) == 1)
            continue;
        child->SetProperty(kPropertyVisible, 1);
        g_core->GetWindowManager()->ShowModal(child, 1, true);
        // One list per click: without the break, every hidden sibling would open modally.
        break;
    }
    return 1;
}

} // namespace WK_UI
