/*
 * Presents the end of a game in a window that the layout registers beforehand. Show makes that
 * window the current one, takes modal input and then sets each title, button and line from the
 * result; Hide gives the modal state back. Children are looked up by name at every Show, and a
 * missing one is skipped.
 */
#include "Game/Client/UI/Mission/GameOverWnd.h"

#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Catalogues/kaMissionsFlowManager.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Mission/MissionContext.h"
#include "Game/Client/UI/Mission/StatisticsWindow.h"
#include "Stockpile/Log.h"

namespace WK_UI {

using namespace Mission;

IWindow* GameOverWnd::Child(const char* name) const {
    return currentWindow ? currentWindow->FindChild(name) : nullptr;
}

bool GameOverWnd::IsShown() const {
    return IsVisible(currentWindow);
}

void GameOverWnd::Show(const char* text, bool won, bool tutorial) {
    // With nothing to display, the flow is sent to the menu directly, so the player is not left in
    // a finished game.
    if (!registeredWindow) {
        SC_LOG(app, Info) << "GameOver window was not loaded yet, quitting to menu without showing it <SPCH>";
        if (kaMissionsFlowManager* flow = Flow())
            flow->ChooseAction(kaMissionsFlowManager::ActionMenu);
        return;
    }
    const bool multiplayer = IsMultiplayerGame();
    currentWindow = registeredWindow;
    if (g_main)
        g_main->SetRenderer(clMain::RendererInterface, "");
    SetVisible(currentWindow, true);
    Windows()->SetCapture(false);
    Windows()->ShowModal(currentWindow, 1, true);
    if (IWindow* result = Child("GameOverText"))
        result->SetText(text ? text : "");

    // The conditions exclude each other, so exactly one title shows: a won tutorial in single
    // player gives only "GameOverTutorialWinTitle". The tutorial flag has no effect on a loss or
    // in multiplayer.
    SetVisible(Child("GameOverLoseTitle"), !won && !multiplayer);
    SetVisible(Child("GameOverWinTitle"), won && !tutorial && !multiplayer);
    SetVisible(Child("GameOverTutorialWinTitle"), won && tutorial && !multiplayer);
    SetVisible(Child("GameOverMultiplayerLoseTitle"), !won && multiplayer);
    SetVisible(Child("GameOverMultiplayerWinTitle"), won && multiplayer);

    const bool goesOn = won && !multiplayer;
    SetEnabled(Child("GameOverNextButton"), goesOn);
    IWindow* clueNext = Child("GameOverClueNextButton");
    // The window is reused, so the button is hidden first and shown again only for a storyline
    // map.
    SetVisible(clueNext, false);
    if (const kaMissionsFlowManager* flow = Flow(); flow && flow->IsStoryline(CurrentMap()))
        SetVisible(clueNext, true);
    SetEnabled(clueNext, goesOn);
    SetEnabled(Child("GameOverPlayAgainButton"), !multiplayer);

    SetVisible(Child("GameOverTopLineBG"), !tutorial);
    IWindow* firstLine = Child("GameOverTopLineB1");
    SetVisible(firstLine, !tutorial);
    SetEnabled(firstLine, true);
    IWindow* secondLine = Child("GameOverTopLineB2");
    SetVisible(secondLine, !tutorial);
    SetEnabled(secondLine, multiplayer);
}

void GameOverWnd::Hide() {
    // The modal state is given back only while the window is visible. currentWindow stays set, so
    // GetWindow still returns it after hiding.
    if (IsVisible(currentWindow)) {
        Windows()->ShowModal(currentWindow, 0, true);
        SetVisible(currentWindow, false);
    }
    if (StatisticsWindow* statistics = owner ? owner->GetStatisticsWindow() : nullptr)
        statistics->Show(false);
}

} // namespace WK_UI
