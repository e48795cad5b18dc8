/*
 * Turns clicks and load events of the mission layout into calls on the mission windows and the
 * missions flow. Windows are reached through With, which skips its step when the interface or the
 * window does not exist, so a reaction fired outside a game still returns 1. Choices that leave a
 * mission end in Choose; the tutorial ones first pass through a question box, whose confirming
 * answer names a second reaction, and then through LeaveTutorialMission. From the game-over window
 * the way on has two steps: clGameOverNext opens the clue screen, and clClueNext makes the choice.
 */
#include "Game/Client/UI/Mission/MissionReactions.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIWindowLoader.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Catalogues/kaMessagesManager.h"
#include "Game/Client/Catalogues/kaMissionsFlowManager.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Core/ReactionContext.h"
#include "Game/Client/UI/Menu/InGameMenu.h"
#include "Game/Client/UI/Mission/GameOverWnd.h"
#include "Game/Client/UI/Mission/HintBox.h"
#include "Game/Client/UI/Mission/MissionContext.h"
#include "Game/Client/UI/Mission/ObjectivesWindow.h"
#include "Game/Client/UI/Mission/StatisticsWindow.h"
#include "Game/Client/UI/Mission/TutorialNavigatorWnd.h"
#include "Game/Client/UI/Mission/UIHelp.h"
#include "Game/Client/UI/Mission/wkClueScreen.h"

#include <memory>

namespace WK_UI {

using Mission::CurrentMap;
using Mission::Flow;
using Reactions::Interface;

namespace {

// The tutorial navigator's questions, by the message catalogue.
constexpr int kCloseTutorialText = 85;
constexpr int kNextTutorialText = 86;
constexpr int kReloadTutorialText = 87;
constexpr const char* kNoAnswer = "MessageBox.Dummy";
constexpr const char* kHostingLeaveText =
    "You are hosting the game, quitting to menu will cause all clients disconnection. Are You Sure?";
constexpr const char* kLeaveText = "Are You Sure?";

// Runs `step` on the interface's object when both exist.
template <typename T, typename Step>
void With(T* (GameUI::*object)() const, Step step) {
    // The member pointer selects the GameUI getter, so one null check covers the interface and the
    // object alike. The step receives a reference and runs before With returns, which is why
    // callers may capture their locals by reference.
    GameUI* ui = Interface();
    if (T* found = ui ? (ui->*object)() : nullptr)
        step(*found);
}

// Goes through the navigator's own visible field, so a later Update or Register of the navigator
// does not bring the panel back.
void HideTutorialNavigator() {
    With(&GameUI::GetTutorialNavigator, [](TutorialNavigatorWnd& navigator) { navigator.SetVisible(false); });
}

// Closes the in-game menu without giving the game back its speed: the game is left.
void HideInGameMenu() {
    // Current gives null while there is no in-game menu, and then nothing has to be closed.
    if (InGameMenu* menu = InGameMenu::Current())
        menu->Hide();
}

// Without a missions flow the choice is dropped.
void Choose(int32_t action) {
    if (kaMissionsFlowManager* flow = Flow())
        flow->ChooseAction(action);
}

// Asks with a text from the message catalogue; `confirmed` is the catalogue name of the reaction
// that carries the choice out. For the next button this is text 86 with
// "TutorialNavigatorNextConfirmed", the name under which clTutorialNavigatorNextConfirmed is
// declared.
void AskTutorialQuestion(int textId, const char* confirmed) {
    GameUI* ui = Interface();
    const kaMessagesManager* messages = g_main ? g_main->GetMessages() : nullptr;
    std::string text;
    int colour = 0;
    // A missing catalogue or a failed lookup leaves an empty text, and the box still opens, so the
    // player can answer even without the wording. The colour is only there because GetMessage
    // fills it; it is not used.
    if (!ui || !messages || !messages->GetMessage(textId, text, colour))
        text.clear();
    if (ui)
        ui->ShowMessageBox(text, confirmed, kNoAnswer);
}

// What the three confirmed tutorial choices share: the mission counts as won, which opens its next
// target, and the transition waits for the choice.
void LeaveTutorialMission(int32_t action) {
    HideTutorialNavigator();
    // A copy taken before the flow and clMain are called, so both get the same map name even if
    // the session changes in between. Without a session it is empty and is passed on as such.
    const std::string map = CurrentMap();
    if (kaMissionsFlowManager* flow = Flow())
        flow->SetCurrentMission(map, true);
    if (g_main)
        g_main->ScheduleTransition(map);
    // Comes last, after the mission has been recorded and the transition scheduled, because the
    // transition waits for this choice.
    Choose(action);
}

} // namespace

int clRegisterStatisticsWindow::Execute(IWindow& window, Message&) {
    With(&GameUI::GetStatisticsWindow, [&](StatisticsWindow& statistics) { statistics.SetWindow(&window); });
    return 1;
}

// Binds the window that the message carries, not the one the reaction runs on; a message without a
// window leaves the hint box as it was.
int clRegisterHintBox::Execute(IWindow&, Message& message) {
    if (IWindow* window = message.GetWindow())
        With(&GameUI::GetHintBox, [&](HintBox& hints) { hints.SetRegisteredWindow(window); });
    return 1;
}

int clRegisterTutorialHintBox::Execute(IWindow& window, Message& message) {
    // Outside a tutorial map the window is ignored, so the hint box keeps the window it already
    // has. The temporary reaction is enough because reactions hold no state.
    if (Mission::IsTutorialMap())
        return clRegisterHintBox().Execute(window, message);
    return 1;
}

// Register also empties both objective lists, so objectives have to be added after the layout has
// loaded.
int clRegisterObjectives::Execute(IWindow& window, Message&) {
    With(&GameUI::GetObjectivesWindow, [&](ObjectivesWindow& objectives) { objectives.Register(&window); });
    return 1;
}

int clRegisterUIHelp::Execute(IWindow& window, Message&) {
    With(&GameUI::GetHelp, [&](UIHelp& help) { help.Register(&window); });
    return 1;
}

int clRegisterGameOverWnd::Execute(IWindow& window, Message&) {
    With(&GameUI::GetGameOverWindow, [&](GameOverWnd& gameOver) { gameOver.SetRegisteredWindow(&window); });
    return 1;
}

// Register applies the navigator's visible field at once, so a panel that was switched on before
// its layout loaded appears here.
int clRegisterTutorialNavigatorWnd::Execute(IWindow& window, Message&) {
    With(&GameUI::GetTutorialNavigator,
         [&](TutorialNavigatorWnd& navigator) { navigator.Register(&window); });
    return 1;
}

int clHideHintBox::Execute(IWindow&, Message&) {
    With(&GameUI::GetHintBox, [](HintBox& hints) { hints.Close(false); });
    return 1;
}

int clHideHintBoxAlt::Execute(IWindow&, Message&) {
    With(&GameUI::GetHintBox, [](HintBox& hints) { hints.Close(true); });
    return 1;
}

int clReplayHintAudio::Execute(IWindow&, Message&) {
    With(&GameUI::GetHintBox, [](HintBox& hints) { hints.ReplayVoice(); });
    return 1;
}

int clHideObjectives::Execute(IWindow&, Message&) {
    With(&GameUI::GetObjectivesWindow, [](ObjectivesWindow& objectives) { objectives.Hide(); });
    return 1;
}

// Passes the clicked window itself, since ShowDetails works out the row from its id: a click on
// title 143 selects primary row 3.
int clShowObjectiveDetails::Execute(IWindow& window, Message&) {
    With(&GameUI::GetObjectivesWindow,
         [&](ObjectivesWindow& objectives) { objectives.ShowDetails(&window); });
    return 1;
}

// Only asks. The mission and the flow stay untouched until the confirmed reaction runs; the same
// holds for the close and reload questions.
int clTutorialNavigatorNext::Execute(IWindow&, Message&) {
    AskTutorialQuestion(kNextTutorialText, "TutorialNavigatorNextConfirmed");
    return 1;
}

int clTutorialNavigatorClose::Execute(IWindow&, Message&) {
    AskTutorialQuestion(kCloseTutorialText, "TutorialNavigatorCloseConfirmed");
    return 1;
}

int clTutorialNavigatorReload::Execute(IWindow&, Message&) {
    AskTutorialQuestion(kReloadTutorialText, "TutorialNavigatorReloadConfirmed");
    return 1;
}

// Clears the help highlights first, then leaves with the next mission as the choice.
int clTutorialNavigatorNextConfirmed::Execute(IWindow&, Message&) {
    With(&GameUI::GetHelp, [](UIHelp& help) { help.HideAll(); });
    LeaveTutorialMission(kaMissionsFlowManager::ActionNext);
    return 1;
}

// The in-game menu is closed after the choice has been made, and without restoring the game speed,
// because the game is being left.
int clTutorialNavigatorCloseConfirmed::Execute(IWindow&, Message&) {
    LeaveTutorialMission(kaMissionsFlowManager::ActionMenu);
    HideInGameMenu();
    return 1;
}

int clTutorialNavigatorReloadConfirmed::Execute(IWindow&, Message&) {
    LeaveTutorialMission(kaMissionsFlowManager::ActionReplay);
    return 1;
}

// Only a hosted game gets the warning about the other clients; a joined game, a single game and a
// missing clMain all get the short question. Confirming runs the same reaction as closing the
// tutorial.
int clConfirmReturn2MainMenu::Execute(IWindow&, Message&) {
    const bool hosting = g_main && g_main->GetGameMode() == clMain::GameHosted;
    if (GameUI* ui = Interface())
        ui->ShowMessageBox(hosting ? kHostingLeaveText : kLeaveText, "TutorialNavigatorCloseConfirmed",
                           "Cancel");
    return 1;
}

// Closes the game-over window as well as the clue screen, because clGameOverNext opens the clue
// without closing the game-over window itself. Only here does the flow receive the next mission as
// the choice.
int clClueNext::Execute(IWindow&, Message&) {
    With(&GameUI::GetGameOverWindow, [](GameOverWnd& gameOver) { gameOver.Hide(); });
    With(&GameUI::GetClueScreen, [](wkClueScreen& clue) { clue.Show(false); });
    Choose(kaMissionsFlowManager::ActionNext);
    return 1;
}

int clCluePlay::Execute(IWindow&, Message&) {
    With(&GameUI::GetClueScreen, [](wkClueScreen& clue) { clue.Play(); });
    return 1;
}

int clCluePause::Execute(IWindow&, Message&) {
    With(&GameUI::GetClueScreen, [](wkClueScreen& clue) { clue.Pause(); });
    return 1;
}

int clClueRewind::Execute(IWindow&, Message&) {
    With(&GameUI::GetClueScreen, [](wkClueScreen& clue) { clue.Rewind(); });
    return 1;
}

int clClueFastForward::Execute(IWindow&, Message&) {
    With(&GameUI::GetClueScreen, [](wkClueScreen& clue) { clue.FastForward(); });
    return 1;
}

// Makes no choice yet: it shows the clue screen, and the flow moves on when the player leaves that
// through clClueNext.
int clGameOverNext::Execute(IWindow&, Message&) {
    With(&GameUI::GetHelp, [](UIHelp& help) { help.HideAll(); });
    const kaMissionsFlowManager* flow = Flow();
    // The flow names the layout of the clue. Without a flow, or with an empty name, loading is
    // skipped and the clue screen is shown with what it already has.
    const std::string layout = flow ? flow->GetClueScreen() : std::string();
    With(&GameUI::GetClueScreen, [&](wkClueScreen& clue) {
        if (!layout.empty()) {
            std::shared_ptr<IWindow> loaded;
            g_core->GetWindowLoader()->Load(layout, loaded, kLayoutGoodSkin, 0);
            // Register has to come before Show, so that the clue screen shows the layout just
            // loaded.
            clue.Register(std::move(loaded));
        }
        clue.Show(true);
    });
    return 1;
}

int clGameOverReplay::Execute(IWindow&, Message&) {
    With(&GameUI::GetGameOverWindow, [](GameOverWnd& gameOver) { gameOver.Hide(); });
    Choose(kaMissionsFlowManager::ActionReplay);
    return 1;
}

// Unlike LeaveTutorialMission, this neither sets the current mission nor schedules a transition;
// it hides the windows and gives the flow its choice.
int clGameOverMenu::Execute(IWindow&, Message&) {
    HideTutorialNavigator();
    With(&GameUI::GetGameOverWindow, [](GameOverWnd& gameOver) { gameOver.Hide(); });
    Choose(kaMissionsFlowManager::ActionMenu);
    HideInGameMenu();
    return 1;
}

// Show takes the figures anew from the session, so opening the summary again brings it up to date.
int clGameOverShowSummary::Execute(IWindow&, Message&) {
    With(&GameUI::GetStatisticsWindow, [](StatisticsWindow& statistics) { statistics.Show(true); });
    return 1;
}

} // namespace WK_UI
